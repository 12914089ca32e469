#pragma once
// The recovery categories of loans: choose a loan type, a loan of that type,
// and link reference names to it as its recovery categories, or remove a
// link.

#include <QWidget>
#include <memory>

namespace kovira {

class QtForm;
class Session;

class frmRecoCat : public QWidget {
    Q_OBJECT
public:
    explicit frmRecoCat(Session& session, QWidget* parent = nullptr);
    ~frmRecoCat() override;

    QtForm& form() const { return *m_form; }

    // The open loans of the chosen type into the loan list.
    void fillLoans();
    // The categories of the current loan into the category list; the
    // category box is emptied.
    void ShowLoanCategories();
    // "Add Into List" and "Remove From List".
    void addCategory();
    void removeCategory();
    // The loan number in the current row of the loan list; empty when none.
    QString currentLoan() const;
    // Closes the screen (its sub-window when it has one).
    void exitScreen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Session& m_session;
    std::unique_ptr<QtForm> m_form;
};

// Opens the recovery categories (common masters menu, and "Set ID" of the
// reference master).
QWidget* openfrmRecoCat(Session& session, QWidget* parent);

} // namespace kovira
