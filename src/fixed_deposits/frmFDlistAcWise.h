#pragma once
// The open fixed-deposit receipts of one holder: the society and the holder
// above the column headings, one row per open receipt and the totals of the
// amounts, printable as shown.

#include <QWidget>
#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmFDlistAcWise : public QWidget {
    Q_OBJECT
public:
    explicit frmFDlistAcWise(Session& session, QWidget* parent = nullptr);
    ~frmFDlistAcWise() override;

    QTableWidget* grid() const { return m_grid; }
    // Fills the list for the holder typed; false (the clerk told why) when
    // the number is no holder's.
    bool fill();
    void print();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showHeadings();

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
};

QWidget* openfrmFDlistAcWise(Session& session, QWidget* parent);

} // namespace kovira
