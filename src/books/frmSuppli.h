#pragma once
// The daily supplementary screen: the date, the side, the kind list (red:
// the kind has postings that day) and the listing with its totals, printed
// as shown.

#include <QWidget>
#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmSuppli : public QWidget {
    Q_OBJECT
public:
    explicit frmSuppli(Session& session, QWidget* parent = nullptr);
    ~frmSuppli() override;

    QtForm& form() const { return *m_form; }
    QTableWidget* kinds() const { return m_kinds; }
    QTableWidget* listing() const { return m_listing; }

    void cmdOK();
    void cmdPrint();
    void MarkKindsWithEntries();
    void WriteListHeading();

private:
    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_kinds = nullptr;
    QTableWidget* m_listing = nullptr;
};

QWidget* openfrmSuppli(Session& session, QWidget* parent);

} // namespace kovira
