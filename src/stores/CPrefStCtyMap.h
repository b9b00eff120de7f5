#pragma once
// The preferred states of "PrefStateCity.ctg": state name -> flag (1 preferred, 0 not).
// The first load without a file fills the names from "usstates.txt" in the program folder.
#include <QString>
#include <QStringView>
#include <utility>
#include <vector>

class CPrefStCtyMap {
public:
    CPrefStCtyMap() = default;
    virtual ~CPrefStCtyMap() = default;

    // Empties the map and loads the file, or "usstates.txt" when the file holds nothing.
    void LdPrefStCty();
    // 1, or -1 when the path is empty or the file cannot be written (the old file is kept).
    int SvPrefStCty() const;
    // Sets the flag of a name (compared exactly), adding the name when new.
    void StPrefSt(const QString& nm, int flg);

    // 1 and the flag when the name is in the map, else 0.
    int GtPrefSt(const QString& nm, int& flg) const;
    int GtCnt() const { return static_cast<int>(m_Entrs.size()); }
    // The entry at an index in the map's order; 0 outside the map.
    int GtEntr(int idx, QString& nm, int& flg) const;

    QString GtFlDir() const;
    int GtFlPth(QString& path) const;
    // Sets the entries of a file's text.
    void PrsPrefStCty(QStringView txt);
    // The file's text of every entry.
    void BldPrefStCtyTxt(QString& txt) const;

private:
    void LdUsStts();

    // Kept in the order the names were added, so the file and the page list stay stable.
    std::vector<std::pair<QString, int>> m_Entrs;
};
