#pragma once
// The multiple transaction entry screen: a module (and for loans a loan
// type), the date, type, amount, heads and narration, and Generate, which
// posts the same debit to every open account of the module after the clerk
// has confirmed the count and the total. The rules are in MultiEntry.h.

#include <QWidget>
#include <memory>

namespace kovira {

class QtForm;
class Session;

class frmMultiEntry : public QWidget {
    Q_OBJECT
public:
    explicit frmMultiEntry(Session& session, QWidget* parent = nullptr);
    ~frmMultiEntry() override;

    QtForm& form() const { return *m_form; }
    void moduleChosen();
    void loanTypeChosen();
    void cmdGenerate_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    bool m_running = false;
};

QWidget* openfrmMultiEntry(Session& session, QWidget* parent);

} // namespace kovira
