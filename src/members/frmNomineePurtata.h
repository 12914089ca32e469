#pragma once
// Every member with the number of nominees recorded for it (0 to 3). It
// reads only.

#include <QWidget>
#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmNomineePurtata : public QWidget {
    Q_OBJECT
public:
    explicit frmNomineePurtata(Session& session, QWidget* parent = nullptr);
    ~frmNomineePurtata() override;

    QTableWidget* grid() const { return m_grid; }

    void cmdLoad_Click();

private:
    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
    int m_loaded = 0;  // member rows on show
};

QWidget* openfrmNomineePurtata(Session& session, QWidget* parent);

} // namespace kovira
