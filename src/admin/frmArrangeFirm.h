#pragma once
// The office order ("Arrange Firm"): one row per office in the office
// order, its place ("Sr.No.") typed as a whole number and written when the
// clerk moves to another row or presses OK. The rows keep their order while
// the screen is open; every office list built afterwards follows the new one.

#include <QWidget>

class QTableWidget;

namespace kovira {

class Session;

class frmArrangeFirm : public QWidget {
    Q_OBJECT
public:
    explicit frmArrangeFirm(Session& session, QWidget* parent = nullptr);

    QTableWidget* grid() const { return m_grid; }
    // Writes the place typed in a row when it changed; false (after saying
    // why) when it is no whole number.
    bool saveRow(int row);
    // OK: the row being edited is written, then the screen closes.
    void cmdOk_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fill();

    Session& m_session;
    QTableWidget* m_grid = nullptr;
    bool m_moving = false;
};

} // namespace kovira
