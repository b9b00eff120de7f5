#pragma once
// The application's own About dialog (dialog 100): caption "About Talentra", a version text
// and an OK button.
#include <QDialog>

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};
