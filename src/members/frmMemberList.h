#pragma once
// The open members of one office (or of all offices) with their share
// balance as on a date, under the society's name and a title line, with two
// blank columns (Type, Sign) to be filled on paper. The clerk may correct a
// cell or hide a row (Delete) before printing; the next Show brings every
// member back. It reads only.

#include <QWidget>
#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmMemberList : public QWidget {
    Q_OBJECT
public:
    explicit frmMemberList(Session& session, QWidget* parent = nullptr);
    ~frmMemberList() override;

    QtForm& form() const { return *m_form; }
    QTableWidget* grid() const { return m_grid; }

    void cmdShow_Click();
    void cmdPrint_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString title(const QString& officeId) const;

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
};

QWidget* openfrmMemberList(Session& session, QWidget* parent);

} // namespace kovira
