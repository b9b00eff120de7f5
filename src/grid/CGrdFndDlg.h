#pragma once
// The grid's modeless find dialog: the text, "Match &entire cell text", match case and the
// direction. Find Next and closing reach the grid as its find message.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CGrdFndDlg : public QDialog {
    Q_OBJECT
public:
    explicit CGrdFndDlg(QWidget* owner);
    QString Txt() const;
    bool MtchCase() const;
    bool EntrCell() const;
    bool Dwn() const;
    bool IsClsng() const { return m_clsng; }
    QLineEdit* TxtEdt() const { return m_txt; }
    QCheckBox* EntrBox() const { return m_entr; }
    QCheckBox* CaseBox() const { return m_case; }
    QRadioButton* UpBtn() const { return m_up; }
    QPushButton* FndBtn() const { return m_fnd; }

signals:
    // The registered find message: Find Next pressed, or the dialog closing.
    void FndMsg();

protected:
    void done(int r) override;

private:
    QLineEdit* m_txt;
    QCheckBox* m_entr;
    QCheckBox* m_case;
    QRadioButton* m_up;
    QRadioButton* m_dwn;
    QPushButton* m_fnd;
    bool m_clsng = false;
};
