/*
 * Drives one destination product library through its CPRDDll table. Load creates the table, reads
 * the library's link name, capabilities, support options and information type, and hands it the
 * program's identity. Load also records whether the library acts as a source or a destination. A
 * transfer then runs ChkApp, then TrnRec once per record (which prepares the library once through
 * Prpr), then EndTrn. Every call after Load uses the table only if it already exists. Unld
 * releases any held state, then the library.
 */
#include "CPRDDriver.h"

#include "CDrvMsgBx.h"
#include "CPRDDll.h"
#include "CTrnDtaWrp.h"
#include "core/AppObjs.h"
#include "core/CUtls.h"
#include "core/GlblSt.h"
#include "platform/Win1252.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr const char* kPrdctNme = "Talentra Pro v5.0";
constexpr const char* kPrdctVrsn = "5.0";

void putTxt(char (&field)[TL_DRV_TEXT_SIZE], const QString& text)
{
    // Text fields are converted to Windows-1252 within the field's size.
    Win1252::toBuffer(text, field, sizeof field);
}

// Paths cross as the file system's bytes: Windows-1252 cannot spell every folder name.
void putPth(char (&field)[TL_DRV_TEXT_SIZE], const QString& pth)
{
    const QByteArray b = QFile::encodeName(pth);
    // Copies at most size minus one bytes, leaving room for the terminator; a longer path is cut.
    const std::size_t n = std::min<std::size_t>(std::size_t(b.size()), sizeof field - 1);
    std::memcpy(field, b.constData(), n);
    field[n] = '\0';
}

}  // namespace

CPRDDriver::CPRDDriver() { StKnd(kPrd); }

CPRDDriver::~CPRDDriver() { Unld(); }

CPRDDll* CPRDDriver::GtPRDDll()
{
    // Created on first use and kept until Unld; later calls return the same table.
    if (!m_pDll) m_pDll = std::make_unique<CPRDDll>(GtPth());
    return m_pDll.get();
}

int CPRDDriver::Load(const QString&)
{
    CPRDDll* dll = GtPRDDll();
    if (!dll) return -1;

    std::array<char, TL_DRV_TEXT_SIZE> nme{};
    dll->GetLinkName(nme.data());
    StLnkNme(Win1252::fromCString(nme.data()));

    m_nCap = dll->GetCapability();
    m_nCapEx = dll->GetCapabilityEx();
    StSpprtOpts(dll->nvGetPRDSupportOptions(0));
    // Must run after the table exists, since it asks the library for its information texts.
    GtInfTyp();

    TlPrdExeInfo inf{};
    CUtls* utls = GtUtls();
    putTxt(inf.exeName, utls->GtExeNme());
    putTxt(inf.productName, QString::fromLatin1(kPrdctNme));
    putTxt(inf.version, QString::fromLatin1(kPrdctVrsn));
    putPth(inf.workDir, utls->GtWrkDir());
    putPth(inf.programDir, utls->GtExeDir());
    dll->nvSetExeInfo(&inf, 0);

    m_nIsSrc = dll->IsSource();
    m_nIsDst = dll->IsDestination();
    return 0;
}

void CPRDDriver::GtInfTyp()
{
    CPRDDll* dll = GtPRDDll();
    if (!dll) return;
    std::array<char, TL_DRV_TEXT_SIZE> txt{};
    // Stops at the first type whose answer is nonzero. For example, if type 1 answers 0 and type 2
    // answers nonzero, m_nInfBits gains 0x20 and types 3 to 5 are never asked.
    for (int t = 1; t <= TL_PRD_INFO_TYPES; ++t) {
        txt.fill('\0');
        if (dll->GetInfo(t, txt.data(), TL_DRV_TEXT_SIZE) != 0) {
            m_nInfBits |= kInfBits[t - 1];
            m_sInfTxt = Win1252::fromCString(txt.data());
            return;
        }
    }
}

int CPRDDriver::Prpr()
{
    // SetQueryEx is sent only while the prepared flag is 0, so repeated TrnRec calls query the
    // library once. The byte array from fromUnicode lives until the end of the full expression, so
    // constData stays valid during the call.
    if (GtPrprd() == 0) {
        if (CPRDDll* dll = GtPRDDll()) {
            dll->SetQueryEx(Win1252::fromUnicode(GtClngAppNme()).constData(), 0);
            StPrprd(1);
        }
    }
    return GtPrprd();
}

int CPRDDriver::Unld()
{
    // Must come before the reset, because destroying the table unloads the library. The release is
    // sent only when the library declared the held capability at Load.
    if (m_pDll && (m_nCap & TL_PRD_CAP_HELD)) m_pDll->nvCapUnInitializeHeldPRD(0);
    m_pDll.reset();
    return 1;
}

void CPRDDriver::ShWrnBx(const QString& text) { ShDrvWrnBx(text); }

int CPRDDriver::ChkApp()
{
    // Uses the existing table rather than creating one, so ChkApp before Load answers 0.
    CPRDDll* dll = m_pDll.get();
    if (!dll) return 0;
    if (dll->IsInstalled() == 0) {
        // The flag is raised only around the not-installed box, marking a modal dialog as open
        // while that box shows.
        GlblSt::MdlDlgOpnFlg = 1;
        ShWrnBx(QString::fromLatin1(kPrdNtInstldMsg));
        GlblSt::MdlDlgOpnFlg = 0;
        return -1;
    }
    if (dll->IsAppActive() == 0) {
        ShWrnBx(QString::fromLatin1(kPrdNtRngMsg));
        // Asks the library to launch the product but still answers -1; the user must start the
        // transfer again.
        dll->RunApp();
        return -1;
    }
    dll->Start(0);
    return 1;
}

void CPRDDriver::SndNtsNAttch(CPRDDll& dll, const CTrnDtaWrp& dta)
{
    if (!dta.m_sNts.isEmpty()) {
        const QByteArray nts = Win1252::fromUnicode(dta.m_sNts);
        // The length is the byte count of the Windows-1252 text, not its character count.
        dll.SetNotes(nts.constData(), static_cast<int>(nts.size()));
    }
    if (!dta.m_aAttchs.isEmpty()) {
        // Only the first attachment is sent, as file-system bytes.
        const QByteArray pth = QFile::encodeName(dta.m_aAttchs.first());
        dll.SetAttachment(pth.constData(), static_cast<int>(pth.size()));
    }
}

int CPRDDriver::TrnRec(CTrnDtaWrp* dta)
{
    CPRDDll* dll = m_pDll.get();
    if (!dll) return -1;
    if (!dta) return -2;
    Prpr();
    dll->CreateNewRecord();
    const int r = dll->SetAllData(dta->GtEnts(), dta->GtCnt());
    // Any other SetAllData answer ends the record without UpdateNewRecord and is passed back to
    // the caller.
    if (r != TL_PRD_OK && r != TL_PRD_OK_GO_ON) return r;
    if (dta->m_nAddActvty) dll->nvCapSetActivity(Win1252::fromUnicode(GtClngAppNme()).constData(), 0);
    // Notes and the attachment are sent before UpdateNewRecord completes the record.
    SndNtsNAttch(*dll, *dta);
    dll->UpdateNewRecord();
    return 1;
}

int CPRDDriver::EndTrn(int bringToFront)
{
    CPRDDll* dll = m_pDll.get();
    if (!dll) return 0;
    // Only exactly 1 brings the product forward. TxEnd is always sent when a table exists.
    if (bringToFront == 1) dll->BringAppToFront();
    dll->TxEnd();
    return 1;
}

int CPRDDriver::StNtsNAttch(CTrnDtaWrp* dta)
{
    CPRDDll* dll = m_pDll.get();
    if (!dll) return -1;
    if (!dta) return -2;
    SndNtsNAttch(*dll, *dta);
    return 1;
}

int CPRDDriver::GtDta(int item, char* buffer, int size)
{
    CPRDDll* dll = m_pDll.get();
    return dll ? dll->GetData(item, buffer, size) : -1;
}

int CPRDDriver::nvShSetAction(int action, const char* appName, int flag)
{
    CPRDDll* dll = m_pDll.get();
    return dll ? dll->nvShSetAction(action, appName, flag) : -1;
}
