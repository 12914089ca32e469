#pragma once
// The dialog of the numbered messages: a picture, the text (the dialog widens
// itself to its lines and to its whole title), and OK, OK and Cancel, or Yes and No. The
// first button has the focus, so Enter answers it; Escape does nothing.
// Closing the window through its frame answers Cancel/No.

#include "core/Dialogs.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace kovira {

class frmMsg : public QDialog {
    Q_OBJECT
public:
    explicit frmMsg(QWidget* parent = nullptr);

    // Lays the dialog out for a message: text, title, picture, buttons.
    void Getmsg(const MessageRequest& request);
    // 1 after OK or Yes, 0 after Cancel, No or closing the window.
    int answer() const { return m_answer; }
    // The answer as the dialogs seam gives it for the request's buttons.
    Answer answerFor(const MessageRequest& request) const;

    // Twips of the design, in pixels of the screen (15 twips a pixel).
    static int twips(int tw) { return (tw + 7) / 15; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    QLabel* imgMsg;
    QLabel* lblMsg;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
    int m_answer = 0;
};

} // namespace kovira
