#pragma once
// The member address editor: one member's residence and office address and
// phones, corrected from the loan master while a new loan is entered. OK
// writes the six columns back and closes; Cancel and Esc close without
// writing.

#include <QWidget>
#include <memory>

namespace kovira {

class QtForm;
class Session;

class frmMemberAddress : public QWidget {
    Q_OBJECT
public:
    explicit frmMemberAddress(Session& session, QWidget* parent = nullptr);
    ~frmMemberAddress() override;

    // The member to correct (txtMno); its row is read when the screen shows.
    void setMemberNo(const QString& mno);
    QtForm& form() const { return *m_form; }

    // cmdOK and cmdCancel.
    void accept();
    void reject();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void readMember();

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
};

// Shows the editor for a member modally; the opener waits until it closes.
void ShowMemberAddress(Session& session, const QString& mno);

} // namespace kovira
