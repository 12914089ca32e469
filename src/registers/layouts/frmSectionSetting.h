#pragma once
// The Report Setup Manager: the look of the column reports, report by
// report. The list shows every report of the report-layout file of the
// screen language by its title; picking one shows its columns (caption,
// width, font, alignment, total) and its report-wide settings (font,
// heading, order, lines per page, margins...) in two grids, typed into cell
// by cell; Save writes them back into the report's section, Cancel shows the
// file's values again, Exit closes. The field list and the title of a report
// are shown, never changed.

#include <QString>
#include <QWidget>
#include <memory>

class QComboBox;
class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmSectionSetting : public QWidget {
    Q_OBJECT
public:
    explicit frmSectionSetting(Session& session, QWidget* parent = nullptr);
    ~frmSectionSetting() override;

    // Shows the report of the list's current row (the file's values).
    void ShowSectionSettings();
    // The Save button: writes the report back; refuses (with a message,
    // writing nothing) while no report is chosen or a value cannot be kept.
    void saveSection();

    // The section shown; empty while none is.
    const QString& section() const { return m_section; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetupSectionGrids();
    void LoadReportList();
    void layFontCombo(QTableWidget* grid);
    void fontPicked();
    bool typeIntoCell(QTableWidget* grid, int key, const QString& text);
    QString cell(QTableWidget* grid, int row, int column) const;
    void setCell(QTableWidget* grid, int row, int column, const QString& text);
    void setCaptionFont(int row);

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_list = nullptr;
    QTableWidget* m_fields = nullptr;
    QTableWidget* m_settings = nullptr;
    QComboBox* m_fontName = nullptr;
    QTableWidget* m_fontGrid = nullptr;
    QString m_section;
    bool m_loading = false;
};

QWidget* openfrmSectionSetting(Session& session, QWidget* parent);

} // namespace kovira
