// The setup of "Spreadsheet.prd" (DoSetupEx) chooses the file later transfers write to.
#include "../SampleDrvKit.h"

#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Answers the next file dialog: chooses `path`, or cancels when it is empty.
void answerDialog(const QString& path)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, path] {
        auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dlg) return;
        timer->stop();
        timer->deleteLater();
        if (path.isEmpty()) {
            dlg->reject();
            return;
        }
        dlg->selectFile(path);
        QMetaObject::invokeMethod(dlg, "accept");
    });
    timer->start(10);
}

}  // namespace

TEST(SpreadsheetSetup, TheChosenFileReceivesTheTransfers)
{
    QTemporaryDir tmp;
    const auto d = sampletest::load(QStringLiteral("Spreadsheet.prd"), QStringLiteral("Spreadsheet"),
                                    tmp.filePath(QStringLiteral("first.csv")));
    answerDialog(tmp.filePath(QStringLiteral("chosen")));
    EXPECT_EQ(d->GtPRDDll()->DoSetupEx("Talentra Pro v5.0", 1), 1);
    answerDialog({});
    EXPECT_EQ(d->GtPRDDll()->DoSetupEx("Talentra Pro v5.0", 1), 0);

    EXPECT_EQ(sampletest::transfer(*d, sampletest::Rec{{{1, QStringLiteral("Ann")}}, {}, {}}), 1);
    EXPECT_FALSE(QFile::exists(tmp.filePath(QStringLiteral("first.csv"))));
    // A name without an extension gets the file kind's.
    const QByteArray bytes = tltest::readBytes(tmp.filePath(QStringLiteral("chosen.csv")));
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF" "First Name,")) << bytes.left(40).toStdString();
    EXPECT_TRUE(bytes.contains("\r\nAnn,")) << bytes.toStdString();
}
