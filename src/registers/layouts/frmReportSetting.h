#pragma once
// The saved-query report settings ("Report Setttings"): the stored queries by
// group; a double-click runs the chosen one once, with neutral values for its
// parameters, and lists its result's fields in the settings grid (heading,
// width, alignment, font, style, sum, visibility of each). Keeping the
// settings is not offered yet: Save, Cancel and Load Default stay disabled.

#include <QWidget>

class QComboBox;
class QTableWidget;

namespace kovira {

class Session;

class frmReportSetting : public QWidget {
    Q_OBJECT
public:
    explicit frmReportSetting(Session& session, QWidget* parent = nullptr);

    QTableWidget* list() const { return m_list; }
    QTableWidget* settings() const { return m_settings; }

    void loadQueries();
    // Lists the fields of the query of a list row.
    void learnFields(int row);

private:
    Session& m_session;
    QTableWidget* m_list = nullptr;
    QTableWidget* m_settings = nullptr;
    QComboBox* m_fonts = nullptr;
};

QWidget* openfrmReportSetting(Session& session, QWidget* parent);

} // namespace kovira
