#pragma once
// The Original View of a word-processor file (doc, rtf): there is no word processor to show it,
// so the converter makes HTML of it, once per file and modification time, into a private
// temporary folder that goes with the object. The conversion holds the converter's lock, so
// it never takes the companion path of a worker's conversion.
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QTemporaryDir>

#include <functional>

class COrgVwCch {
public:
    // Converts source into the target file: the converter's answer (1 success).
    using CnvFn = std::function<int(const QString&, const QString&)>;

    COrgVwCch();
    explicit COrgVwCch(CnvFn fn);

    // The HTML file of the document; "" when it cannot be made.
    QString GtHtml(const QString& src);
    // How many conversions ran (a shown file is converted once).
    int GtCnvCnt() const { return m_nCnv; }

private:
    struct CEnt {
        QDateTime mdfd;
        QString html;
    };
    CnvFn m_Cnv;
    QTemporaryDir m_Dir;
    QHash<QString, CEnt> m_Ents;
    int m_nCnv = 0;
};
