#pragma once
// Base of the three plug-in driver kinds: what every driver has (file, names, icons, kind)
// and the operations through which the program drives any driver.
#include <QImage>
#include <QString>

class CTrnDtaWrp;

class CDriver {
public:
    enum : int { kPrd = 0, kPpd = 1, kEpn = 2 };
    // Icon sizes of a driver's image file.
    static constexpr int kLrgIcnSz = 32;
    static constexpr int kSmlIcnSz = 16;

    CDriver();
    virtual ~CDriver();
    CDriver(const CDriver&) = delete;
    CDriver& operator=(const CDriver&) = delete;

    // -1: no pre-load step, Load is to be used.
    virtual int PreLoad(const QString& path) = 0;
    // -1: the driver is unusable and is dropped.
    virtual int Load(const QString& path) = 0;
    // The image "<driver file>.png" beside the driver, when there is one; 1.
    virtual int LdIcons();
    virtual int IsSrc() = 0;
    virtual int IsDst() = 0;
    virtual int IsCapSrc() { return 0; }
    // 1 for a page parser that delivers whole result pages in bulk (the page-parser driver
    // class answers for itself).
    virtual int IsSpsBlkDta() const { return 0; }
    virtual int Prpr() = 0;
    virtual int Unld() = 0;
    virtual int ChkApp() { return 1; }
    virtual int TrnRec(CTrnDtaWrp* dta);
    virtual int EndTrn(int bringToFront);
    // Waits until no thread of this driver runs a driver call, so its library can go.
    virtual void Wt4DrvThrd() {}

    int LdSeq(const QString& clngAppNme);

    QString GtPth() const { return m_sPth; }
    void StPth(const QString& path) { m_sPth = path; }
    QString GtFlNme() const { return m_sFlNme; }
    void StFlNme(const QString& name) { m_sFlNme = name; }
    QString GtLnkNme() const { return m_sLnkNme; }
    void StLnkNme(const QString& name) { m_sLnkNme = name; }
    QString GtTtl() const { return m_sTtl; }
    void StTtl(const QString& title) { m_sTtl = title; }
    QString GtClngAppNme() const { return m_sClngAppNme; }
    // A different name (ignoring case) is stored and clears the prepared flag.
    void StClngAppNme(const QString& name);

    // Null images when the driver has no icon.
    const QImage& GtLrgIcn() const { return m_imgLrg; }
    const QImage& GtSmlIcn() const { return m_imgSml; }

    int GtKnd() const { return m_nKnd; }
    // Values outside 0..2 are ignored.
    void StKnd(int kind);
    int GtPrprd() const { return m_nPrprd; }
    void StPrprd(int prepared) { m_nPrprd = prepared; }
    int GtTrnCnt() const { return m_nTrnCnt; }
    void StTrnCnt(int count) { m_nTrnCnt = count; }
    int GtSpprtOpts() const { return m_nSpprtOpts; }

protected:
    void StSpprtOpts(int opts) { m_nSpprtOpts = opts; }

private:
    QString m_sPth;
    QString m_sFlNme;
    QString m_sLnkNme;
    QString m_sClngAppNme;
    QString m_sTtl;
    QImage m_imgLrg;
    QImage m_imgSml;
    int m_nKnd = kPrd;
    int m_nTrnCnt = 0;
    int m_nPrprd = 0;
    int m_nSpprtOpts = 0;
};
