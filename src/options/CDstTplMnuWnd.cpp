/*
 * Builds the field-tag popup from a product driver. LdTgs maps tag names to ids 1 to kMxTgId, with
 * "Ignore" as 0. BldItms then walks the driver's template entries and keeps only the items and
 * sub-menus whose tag IsUsrFld reports as 1. AdItm hands out command ids in append order from
 * kFrstId, so GtItmTxt finds an item by a recursive search. BldMnu runs the whole sequence in this
 * order: clear the tags, drop the menu, take the driver, create the popup, then load.
 */
#include "CDstTplMnuWnd.h"

#include "core/AppObjs.h"
#include "core/CLogFile.h"
#include "core/CUtls.h"
#include "core/plugins/CPRDDll.h"
#include "core/plugins/DrvApi.h"
#include "platform/Win1252.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <array>

namespace {
constexpr int kTplSep = TL_PRD_TPL_SEPARATOR;
constexpr int kTplItm = TL_PRD_TPL_ITEM;

bool IsSbMnu(int flgs) { return (flgs & TL_PRD_TPL_SUBMENU) != 0; }
int ChldCnt(int flgs) { return static_cast<int>(TL_PRD_TPL_CHILDREN(flgs)); }

// The driver's buffers hold Windows-1252 bytes that end at the first zero.
QString BfTxt(const char* bf) { return Win1252::toUnicode(QByteArrayView(bf)); }

// A text as a menu shows it: "&" is no mnemonic mark here.
QString MnuTxt(const QString& txt)
{
    QString t = txt;
    // A tag "Salary & Bonus" becomes "Salary && Bonus", which QMenu shows with one ampersand;
    // GtItmTxt undoes this.
    return t.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// The search is depth-first over the menu and its sub-menus, and the first action with the id is
// returned. Sub-menu entries are searched but never matched themselves.
QAction* FndAct(const QMenu& mnu, int id)
{
    for (QAction* a : mnu.actions()) {
        if (a->menu()) {
            if (QAction* in = FndAct(*a->menu(), id)) return in;
        } else if (CDstTplMnuWnd::IdOf(a) == id) {
            return a;
        }
    }
    return nullptr;
}
}  // namespace

CDstTplMnuWnd::CDstTplMnuWnd() = default;

CDstTplMnuWnd::~CDstTplMnuWnd()
{
    m_sAppNme.clear();
    m_pDrv = nullptr;
    m_Tgs.clear();
    DstryMnu();
}

void CDstTplMnuWnd::CrtPopup()
{
    DstryMnu();
    // A menu is a window: a process without a widget application (a service run of the
    // business logic) has none, and its tags still load.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    m_pMnu = std::make_unique<QMenu>();
    m_pMnu->setObjectName(QStringLiteral("FieldTagMenu"));
}

void CDstTplMnuWnd::DstryMnu() { m_pMnu.reset(); }

std::uintptr_t CDstTplMnuWnd::GtMnu() const { return reinterpret_cast<std::uintptr_t>(m_pMnu.get()); }

// The handle is valid only while the menu it came from still exists; 0 gives null.
QMenu* CDstTplMnuWnd::MnuOf(std::uintptr_t hndl) { return reinterpret_cast<QMenu*>(hndl); }

int CDstTplMnuWnd::IdOf(const QAction* act)
{
    return act && !act->isSeparator() && !act->menu() ? act->data().toInt() : 0;
}

int CDstTplMnuWnd::ClrTgs()
{
    m_Tgs.clear();
    return 1;
}

int CDstTplMnuWnd::BldMnu(CPRDDll* drv)
{
    ClrTgs();
    DstryMnu();
    m_pDrv = drv;
    CrtPopup();
    LdTgs(true);
    return 1;
}

int CDstTplMnuWnd::LdTgs(bool selTpl)
{
    // The counter restarts with every load, so a rebuilt menu numbers its items from kFrstId
    // again.
    m_nIdCnt = 0;
    if (!m_pDrv) return -1;
    if (selTpl) {
        const QString nme = m_sAppNme.trimmed();
        // A blank name returns before m_Tgs is cleared, so the earlier tags stay.
        if (nme.isEmpty()) return -1;
        const QByteArray b = Win1252::fromUnicode(nme);
        m_pDrv->SetQueryEx(b.constData(), 0);
    }
    // Tags of a driver loaded before must not name fields of this one.
    m_Tgs.clear();
    // "Ignore" maps to 0, which is also what GtTgId returns for an unknown name.
    m_Tgs.insert(QString::fromLatin1(kIgnr), 0);
    std::array<char, kTgBfSz> bf{};
    m_pDrv->getTagDetails(0, bf.data(), kTgBfSz);
    for (int id = 1; id <= kMxTgId; ++id) {
        // The buffer is zeroed before each call, so bytes of the previous name cannot trail a
        // shorter one. If two ids share a name, the later id wins in the hash.
        bf.fill('\0');
        if (m_pDrv->getTagDetails(id, bf.data(), kTgBfSz) > 0) m_Tgs.insert(BfTxt(bf.data()), id);
    }
    BldItms();
    return 1;
}

int CDstTplMnuWnd::NxtEnt(int pos, QString& txt)
{
    std::array<char, kTplBfSz> bf{};
    const int flgs = m_pDrv->GetTemplateMenu(pos, bf.data(), kTplBfSz);
    txt = BfTxt(bf.data());
    return flgs;
}

bool CDstTplMnuWnd::AdItm(QMenu& mnu, const QString& txt)
{
    // Ids run from 1600 to 2228, which is 629 items. Later items are refused and logged once per
    // build, because BldItms resets m_bDrpLgd.
    const int id = kFrstId + m_nIdCnt;
    if (id > kLstId) {
        // The menu's command range ends here: what the driver lists beyond it is left out.
        if (!m_bDrpLgd) WrtLg(QStringLiteral(" -- BldMnu -- More template items than command ids, the rest left out -- "));
        m_bDrpLgd = true;
        return false;
    }
    ++m_nIdCnt;
    QAction* a = mnu.addAction(MnuTxt(txt));
    a->setData(id);
    return true;
}

int CDstTplMnuWnd::BldItms()
{
    if (!m_pMnu || !m_pDrv) return -1;
    m_bDrpLgd = false;
    CUtls* u = GtUtls();
    QString txt;
    // Position -1 gives the number of top-level entries, which serves as the loop bound.
    const int top = NxtEnt(-1, txt);
    // Because LdTgs just reset the counter, "Ignore" takes id 1600 here.
    AdItm(*m_pMnu, QString::fromLatin1(kIgnr));
    // Starting true drops a leading separator and folds repeated ones. An item turns it off only
    // when it was actually added.
    bool sepLst = true;
    for (int i = 0; i < top; ++i) {
        const int flgs = NxtEnt(i, txt);
        const int tg = GtTgId(txt);
        if (flgs == kTplSep) {
            if (!sepLst) m_pMnu->addSeparator();
            sepLst = true;
        } else if (flgs == kTplItm && !txt.isEmpty()) {
            if (u->IsUsrFld(tg) == 1 && AdItm(*m_pMnu, txt)) sepLst = false;
        } else if (IsSbMnu(flgs)) {
            // Owned by its parent once appended; deleted here when it is not shown.
            auto sb = std::make_unique<QMenu>(MnuTxt(txt), m_pMnu.get());
            // The children take their ids while they are built, so a sub-menu dropped afterwards
            // leaves a gap in the id sequence.
            const int ids = BldSbMnu(*sb, i, ChldCnt(flgs));
            if (u->IsUsrFld(tg) == 1 && ids > 0) m_pMnu->addMenu(sb.release());
        }
    }
    return 1;
}

int CDstTplMnuWnd::BldSbMnu(QMenu& mnu, int pos, int chldCnt)
{
    CUtls* u = GtUtls();
    int ids = 0;
    QString txt;
    for (int c = 0; c < chldCnt; ++c) {
        const int flgs = NxtEnt(pos, txt);
        // Unlike at the top level, separators are added as they come, leading and repeated ones
        // included.
        if (flgs == kTplSep) {
            mnu.addSeparator();
        } else if (flgs == kTplItm && !txt.isEmpty()) {
            if (u->IsUsrFld(GtTgId(txt)) == 1 && AdItm(mnu, txt)) ++ids;
        } else if (IsSbMnu(flgs)) {
            auto sb = std::make_unique<QMenu>(MnuTxt(txt), &mnu);
            const int in = BldSbMnu(*sb, pos, ChldCnt(flgs));
            // Nested sub-menus are kept by their content alone, with no tag check of their own; an
            // empty one is freed with its unique_ptr.
            if (in > 0) {
                mnu.addMenu(sb.release());
                ids += in;
            }
        }
    }
    return ids;
}

QString CDstTplMnuWnd::GtItmTxt(int id) const
{
    if (id < kFrstId || id > kLstId || !m_pMnu) return {};
    const QAction* a = FndAct(*m_pMnu, id);
    if (!a) return {};
    // Doubled ampersands are undone, and "Auto Detect Contact" in any case comes back as
    // "Contact".
    QString txt = a->text().replace(QStringLiteral("&&"), QStringLiteral("&"));
    if (txt.compare(QLatin1String("auto detect contact"), Qt::CaseInsensitive) == 0) txt = QStringLiteral("Contact");
    return txt;
}

int CDstTplMnuWnd::GtTgId(const QString& txt) const
{
    // Names are trimmed but compared with case: " Phone " finds "Phone" and "phone" does not. An
    // unknown name gives 0 and a blank one -1.
    const QString t = txt.trimmed();
    if (t.isEmpty()) return -1;
    return m_Tgs.value(t, 0);
}
