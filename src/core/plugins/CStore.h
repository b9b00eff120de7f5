#pragma once
// A store wraps one of the document libraries (field extraction, resume parser, converter).
#include <QString>

class CStore {
public:
    // Store types, also the rows of the factory's table.
    enum { TYP_FLDEXT = 0, TYP_RESPARSER = 1, TYP_CONVERTOR = 2, TYP_NONE = -1 };

    CStore() = default;
    virtual ~CStore() = default;
    CStore(const CStore&) = delete;
    CStore& operator=(const CStore&) = delete;

    // Loads the library: 1, or -1 when it cannot be loaded.
    virtual int Init() = 0;
    // Releases the library: 1.
    virtual int Term() = 0;
    // One extracted field into buf (size bytes).
    virtual int GtFld(int fldTyp, char* buf, int size) = 0;

    int GtTyp() const { return m_typ; }
    void StTyp(int typ) { m_typ = typ; }
    const QString& GtNme() const { return m_nme; }
    void StNme(const QString& nme) { m_nme = nme; }

private:
    int m_typ = TYP_NONE;
    QString m_nme;
};
