#pragma once
// The daily transaction authorisation: the dates with pending scroll lines,
// the pending lines of one date, and the authorisation of the current line
// (its button, or a double-click on it).

#include <QWidget>
#include <functional>
#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;
struct ScrollLine;

// The member's receipt voucher, started for a member's receipt line of the
// scroll: it opens beside `opener` with the line's member and amount, and
// its save marks the line. Filled by the shell.
using ScrollReceiptScreen = std::function<void(QWidget* opener, Session& session, const ScrollLine& line)>;
void setScrollReceiptScreen(ScrollReceiptScreen screen);

class frmAuthorisation : public QWidget {
    Q_OBJECT
public:
    explicit frmAuthorisation(Session& session, QWidget* parent = nullptr);
    ~frmAuthorisation() override;

    QtForm& form() const { return *m_form; }
    QTableWidget* list() const { return m_list; }
    QTableWidget* dates() const { return m_dates; }

    // Lists the pending lines of the date in dtpTranDate.
    void cmdShow();
    // Authorises the list's current line.
    void cmdAuthorised();

private:
    void ArrangeGrids();
    void LoadPendingDates();

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_list = nullptr;
    QTableWidget* m_dates = nullptr;
};

QWidget* openfrmAuthorisation(Session& session, QWidget* parent);

} // namespace kovira
