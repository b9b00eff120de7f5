#pragma once
// The Document Setup page (dialog 105): how a transferred candidate's resume travels to the
// destination product: pasted into the notes, saved and linked (converted to RTF, under a
// generated name, into one of two named attachment folders), linked as it lies, or not at all.
// The file-name format and a browsed folder are stored as soon as they change; the rest on
// Apply.
#include "COptPg.h"

#include <array>
#include <span>

class CFlNmFmtCmbBx;
class CLblStatic;
class QCheckBox;
class QLineEdit;
class QRadioButton;

class CDocumentSetup : public COptPg {
    Q_OBJECT
public:
    enum : int {
        kIdPstNts = 1063,
        kIdSvLnk = 1067,
        kIdLnkExst = 1068,
        kIdNoLnk = 1069,
        kIdRtf = 1046,
        kIdGnrt = 1047,
        kIdPrfx = 1012,
        kIdFrmt = 1006,
        kIdSfx = 1013,
        kIdExmpl = 1061,
        kIdLctn1 = 1070,
        kIdLctn2 = 1071,
        kIdLctn1Nme = 1014,
        kIdLctn1Pth = 1016,
        kIdLctn1Brws = 1064,
        kIdLctn2Nme = 1015,
        kIdLctn2Pth = 1017,
        kIdLctn2Brws = 1051,
    };
    static constexpr int kMxAfx = 20;
    static constexpr quint32 kExmplClr = 0xFF0000;  // COLORREF: blue
    static constexpr const char* kExmplFl = "Candidate";
    static constexpr const char* kBrwsTtl = "Select a Folder";
    // The control groups the choices enable.
    static constexpr std::array<int, 14> kGrp0{kIdLctn1Nme, kIdLctn2Nme, kIdLctn1Brws, kIdLctn2Brws, kIdRtf,
                                               kIdExmpl,    kIdFrmt,     kIdGnrt,      kIdLctn1Pth,  kIdLctn2Pth,
                                               kIdSfx,      kIdPrfx,     kIdLctn1,     kIdLctn2};
    static constexpr std::array<int, 3> kGrp1{kIdFrmt, kIdSfx, kIdPrfx};
    static constexpr std::array<int, 3> kGrpLctn1{kIdLctn1Nme, kIdLctn1Brws, kIdLctn1Pth};
    static constexpr std::array<int, 3> kGrpLctn2{kIdLctn2Nme, kIdLctn2Pth, kIdLctn2Brws};

    explicit CDocumentSetup(QWidget* prnt = nullptr);
    ~CDocumentSetup() override;

    bool OnApply() override;

    void StBrwsFn(COptBrwsFn fn) { m_BrwsFn = std::move(fn); }
    CFlNmFmtCmbBx* FrmtBx() const { return m_pFrmt; }
    QString ExmplTxt() const;
    // "..." of location 1 (lctn 1) or 2.
    void OnBrws(int lctn);
    void UpdExmpl();

protected:
    void OnInitDialog() override;
    void OnLblClk(int id) override;

private:
    void LdSttngs();
    void SvSttngs();
    // False, having told the user, when a typed text cannot be kept in the settings file.
    bool ChkTxts();
    // Enables the groups as the saving choice, the name box and the location say.
    void EnblGrps();
    void Enbl(std::span<const int> ids, bool on);
    void OnRdo(int id);

    CFlNmFmtCmbBx* m_pFrmt = nullptr;
    CLblStatic* m_pExmpl = nullptr;
    COptBrwsFn m_BrwsFn;
};
