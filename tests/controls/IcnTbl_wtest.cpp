// The icon table without a desktop theme: every id's name resolves to a picture through the
// installed fallback theme or our own pictures, at menu size and crisp at twice the size.
#include "controls/IcnTbl.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

// How many pixels of the picture are not fully transparent.
int Inked(const QPixmap& pm)
{
    const QImage img = pm.toImage().convertToFormat(QImage::Format_ARGB32);
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += qAlpha(img.pixel(x, y)) > 0 ? 1 : 0;
    return n;
}

// A desktop without an icon theme of its own: one named but not installed, or only the
// bare "hicolor" a window manager leaves; the old one afterwards.
class NoDesktopTheme : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        m_old = QIcon::themeName();
        QIcon::setThemeName(QString::fromLatin1(GetParam()));
    }
    void TearDown() override { QIcon::setThemeName(m_old); }

private:
    QString m_old;
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Themes, NoDesktopTheme, testing::Values("tl-no-such-theme", "hicolor"),
                         [](const auto& inf) { return std::string(inf.index == 0 ? "Missing" : "Hicolor"); });

TEST_P(NoDesktopTheme, EveryIdResolvesToAPictureAtMenuSizeAndAtTwiceTheSize)
{
    ASSERT_FALSE(IcnTbl::Entries().empty());
    for (const IcnTbl::Entry& e : IcnTbl::Entries()) {
        SCOPED_TRACE(std::to_string(e.id) + " " + e.nme);
        const QIcon icn = IcnTbl::Icn(e.id);
        ASSERT_FALSE(icn.isNull());
        const QSize sz = e.id == 32932 ? QSize(52, 16) : QSize(16, 16);
        const QPixmap one = icn.pixmap(sz, 1.0);
        ASSERT_FALSE(one.isNull());
        EXPECT_EQ(one.size(), sz);
        EXPECT_GT(Inked(one), 10) << "an empty picture";
        // On a 2x screen the picture has twice the pixels, not a blown-up copy.
        const QPixmap two = icn.pixmap(sz, 2.0);
        EXPECT_EQ(two.size(), sz * 2);
        EXPECT_GT(Inked(two), Inked(one) * 2);
    }
}

TEST_P(NoDesktopTheme, NamesAndTheProgramIcon)
{
    EXPECT_EQ(IcnTbl::Nme(32834), QStringLiteral("document-save"));
    EXPECT_EQ(IcnTbl::Nme(383), QStringLiteral("talentra-chevron"));
    EXPECT_EQ(IcnTbl::Nme(1), QString()) << "an id without a picture";
    EXPECT_TRUE(IcnTbl::Icn(1).isNull());
    EXPECT_TRUE(IcnTbl::Icn(0).isNull());
    // One program icon of ours, the same picture whichever way it is asked for.
    const QImage prg = IcnTbl::PrgIcn().pixmap(32, 32).toImage();
    EXPECT_FALSE(prg.isNull());
    EXPECT_EQ(prg, IcnTbl::Icn(IcnTbl::kPrgIcnId).pixmap(32, 32).toImage());
    EXPECT_EQ(QIcon::fallbackThemeName(), QString::fromLatin1(IcnTbl::kFllbckThm));
}
