#pragma once
// Answers the modal message boxes that open while it lives: records each text and presses
// the wanted button (or the only one the box has).
#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QPushButton>
#include <QTimerEvent>

#include <deque>
#include <vector>

class BoxAnswrr : public QObject {
public:
    // Answers taken in order; when they run out, `dflt`.
    explicit BoxAnswrr(std::deque<QMessageBox::StandardButton> answers = {},
                       QMessageBox::StandardButton dflt = QMessageBox::No)
        : m_answers(std::move(answers)), m_dflt(dflt)
    {
        startTimer(5);
    }

    std::vector<QString> txts;
    std::vector<QString> cptns;
    std::vector<Qt::TextFormat> fmts;

protected:
    void timerEvent(QTimerEvent*) override
    {
        auto* mb = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!mb || !mb->isVisible() || mb->property("answered").toBool()) return;
        mb->setProperty("answered", true);
        txts.push_back(mb->text());
        cptns.push_back(mb->windowTitle());
        fmts.push_back(mb->textFormat());
        QMessageBox::StandardButton want = m_dflt;
        if (mb->buttons().size() > 1 && !m_answers.empty()) {
            want = m_answers.front();
            m_answers.pop_front();
        }
        QAbstractButton* b = mb->button(want);
        if (!b) b = mb->buttons().value(0);
        if (b) b->click();
    }

private:
    std::deque<QMessageBox::StandardButton> m_answers;
    QMessageBox::StandardButton m_dflt;
};
