#include "registers/layouts/frmSectionSetting.h"

#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "forms/QtFontList.h"
#include "forms/QtFormBuilder.h"
#include "registers/layouts/SectionSettings.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmSectionSetting");
const QString kTitle = QStringLiteral("Report Setup Manager");

// Columns of the field grid.
enum { ColNo, ColField, ColCaption, ColWidth, ColFont, ColAlign, ColAggri, FieldColumns };

int pixels(int twips)
{
    return twips / 15;
}

void styleHeader(QTableWidget* grid)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    grid->horizontalHeader()->setFont(f);
    grid->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { color: blue; }"));
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
}

} // namespace

frmSectionSetting::frmSectionSetting(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(session, this, kScreen, kTitle,
                        {
                            {.name = "msfSectionName", .kind = FieldKind::Grid, .width = 2},
                            {.name = "MSFlexGrid1", .kind = FieldKind::Grid, .width = FieldColumns},
                            {.name = "MSFlexGrid2", .kind = FieldKind::Grid, .width = 2},
                            {.name = "cmdSave", .kind = FieldKind::Button, .caption = "Save"},
                            {.name = "cmdCancel", .kind = FieldKind::Button, .caption = "Cancel"},
                            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
                        });
    m_list = m_form->get<QTableWidget>(QStringLiteral("msfSectionName"));
    m_fields = m_form->get<QTableWidget>(QStringLiteral("MSFlexGrid1"));
    m_settings = m_form->get<QTableWidget>(QStringLiteral("MSFlexGrid2"));
    m_fontName = new QComboBox(this);
    m_fontName->setObjectName(QStringLiteral("cboFontName"));
    m_fontName->setEditable(false);
    m_fontName->hide();
    for (const char* name : {"cmdSave", "cmdCancel", "cmdExit"})
        m_form->get<QPushButton>(QString::fromLatin1(name))->setFont(QFont(QStringLiteral("Courier")));

    SetupSectionGrids();
    LoadReportList();
    fillInstalledFonts(m_fontName);

    connect(m_list, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (!m_loading && row >= 0 && row != previous)
            ShowSectionSettings();
    });
    connect(m_fields, &QTableWidget::currentCellChanged, this, [this] { layFontCombo(m_fields); });
    connect(m_settings, &QTableWidget::currentCellChanged, this, [this] { layFontCombo(m_settings); });
    connect(m_fontName, &QComboBox::activated, this, [this] { fontPicked(); });
    connect(m_form->get<QPushButton>(QStringLiteral("cmdSave")), &QPushButton::clicked, this, [this] { saveSection(); });
    connect(m_form->get<QPushButton>(QStringLiteral("cmdCancel")), &QPushButton::clicked, this,
            [this] { ShowSectionSettings(); });
    connect(m_form->get<QPushButton>(QStringLiteral("cmdExit")), &QPushButton::clicked, this, [this] { close(); });
    m_fields->installEventFilter(this);
    m_settings->installEventFilter(this);
}

frmSectionSetting::~frmSectionSetting()
{
    m_fields->removeEventFilter(this);
    m_settings->removeEventFilter(this);
}

void frmSectionSetting::SetupSectionGrids()
{
    m_list->setHorizontalHeaderLabels({QStringLiteral("Report Name"), QString()});
    m_list->setColumnHidden(1, true);
    m_list->setColumnWidth(0, 300);
    m_list->setStyleSheet(QStringLiteral("QTableWidget::item:selected { background: rgb(128, 0, 0); }"));
    styleHeader(m_list);

    m_fields->setHorizontalHeaderLabels({"No.", "Field Name", "Field Caption", "Width", "Font Name", "Align", "Aggri"});
    const int widths[] = {550, 1850, 1850, 770, 1850, 550, 550};
    for (int c = 0; c < FieldColumns; ++c)
        m_fields->setColumnWidth(c, pixels(widths[c]));
    styleHeader(m_fields);

    m_settings->setHorizontalHeaderLabels({QStringLiteral("Detail"), QStringLiteral("Value to set")});
    m_settings->setColumnWidth(0, pixels(2515));
    m_settings->setColumnWidth(1, pixels(7250));
    m_settings->setRowCount(int(sectionSettingLabels().size()));
    for (int r = 0; r < sectionSettingLabels().size(); ++r) {
        setCell(m_settings, r, 0, sectionSettingLabels()[r]);
        setCell(m_settings, r, 1, QString());
    }
    // Blue around the cells, the cells themselves white.
    m_settings->setStyleSheet(QStringLiteral("QTableWidget { background: blue; } "
                                             "QTableWidget::item { background: white; color: black; } "
                                             "QTableWidget::item:selected { background: rgb(170, 200, 255); }"));
    styleHeader(m_settings);
    // Every setting in sight, a line of text high each, and the fields' grid
    // room for a few of its lines: the screen keeps within a desk's least
    // display, the fields' grid scrolling to the rest.
    // The report's font is chosen in a list laid over its cell: that row
    // is the list's height.
    m_settings->verticalHeader()->setDefaultSectionSize(m_settings->fontMetrics().height() + 6);
    m_settings->setRowHeight(0, std::max(m_settings->rowHeight(0), m_fontName->sizeHint().height()));
    m_settings->setMinimumHeight(m_settings->horizontalHeader()->sizeHint().height()
                                 + m_settings->verticalHeader()->length() + 2 * m_settings->frameWidth());
    m_list->setMaximumHeight(200);
    m_fields->setMinimumHeight(140);
}

void frmSectionSetting::LoadReportList()
{
    guarded(m_session, kScreen, QStringLiteral("Load"), [&] {
        m_loading = true;
        const QList<ReportSectionEntry> reports = ReportSections(m_session.ReptIni);
        m_list->setRowCount(int(reports.size()));
        for (int r = 0; r < reports.size(); ++r) {
            setCell(m_list, r, 0, reports[r].title);
            setCell(m_list, r, 1, reports[r].section);
        }
        // No report is shown until the user picks one.
        m_list->setCurrentCell(-1, -1);
    });
    m_loading = false;
}

QString frmSectionSetting::cell(QTableWidget* grid, int row, int column) const
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

void frmSectionSetting::setCell(QTableWidget* grid, int row, int column, const QString& text)
{
    QTableWidgetItem* item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(row, column, item);
    }
    item->setText(text);
}

void frmSectionSetting::setCaptionFont(int row)
{
    QTableWidgetItem* caption = m_fields->item(row, ColCaption);
    if (!caption)
        return;
    QFont f(cell(m_fields, row, ColFont));
    f.setPointSize(12);
    caption->setFont(f);
}

void frmSectionSetting::ShowSectionSettings()
{
    guarded(m_session, kScreen, QStringLiteral("ShowSectionSettings"), [&] {
        m_loading = true;
        m_fontName->hide();
        const int row = m_list->currentRow();
        m_section = row >= 0 ? cell(m_list, row, 1) : QString();
        const SectionSettings s = ReadSectionSettings(m_session.ReptIni, m_section);
        m_fields->setRowCount(0);
        // Every field of the report, and one empty row below them.
        m_fields->setRowCount(int(s.fields.size()) + 1);
        for (int r = 0; r <= s.fields.size(); ++r) {
            for (int c = 0; c < FieldColumns; ++c)
                setCell(m_fields, r, c, QString());
            if (r == s.fields.size())
                break;
            setCell(m_fields, r, ColNo, QString::number(r + 1));
            for (int c = 0; c < SectionFieldCellCount; ++c)
                setCell(m_fields, r, ColField + c, s.fields[r].value(c));
            setCaptionFont(r);
        }
        for (int r = 0; r < sectionSettingKeys().size(); ++r)
            setCell(m_settings, r, 1, s.values.value(r));
        if (QTableWidgetItem* heading = m_settings->item(2, 1)) {
            QFont f(s.values.value(0));
            f.setPointSize(12);
            heading->setFont(f);
        }
        m_settings->setCurrentCell(2, 1);
    });
    m_loading = false;
}

void frmSectionSetting::saveSection()
{
    guarded(m_session, kScreen, QStringLiteral("cmdSave"), [&] {
        SectionSettings s;
        s.section = m_section;
        for (int r = 0; r < m_fields->rowCount(); ++r) {
            if (cell(m_fields, r, ColField).isEmpty())
                continue;
            QStringList row;
            for (int c = 0; c < SectionFieldCellCount; ++c)
                row << cell(m_fields, r, ColField + c);
            s.fields << row;
        }
        for (int r = 0; r < sectionSettingKeys().size(); ++r)
            s.values << cell(m_settings, r, 1);
        if (const QString fault = sectionSettingsFault(s); !fault.isEmpty())
            refuseWithNotice(m_session, kTitle, fault);
        SaveSectionSettings(m_session.ReptIni, s);
    });
}

void frmSectionSetting::layFontCombo(QTableWidget* grid)
{
    if (m_loading)
        return;
    const int row = grid->currentRow();
    const int column = grid->currentColumn();
    const bool fontCell = grid == m_fields
                              ? column == ColFont && row >= 0 && !cell(m_fields, row, ColField).isEmpty()
                              : column == 1 && row == 0;
    if (!fontCell) {
        if (m_fontGrid == grid || !m_fontName->isVisible())
            m_fontName->hide();
        return;
    }
    QTableWidgetItem* item = grid->item(row, column);
    if (!item)
        return;
    m_fontGrid = grid;
    m_fontName->setParent(grid->viewport());
    m_fontName->setGeometry(grid->visualItemRect(item));
    const int at = m_fontName->findText(item->text());
    m_fontName->setCurrentIndex(at);
    if (at < 0)
        m_fontName->setEditText(item->text());
    m_fontName->show();
}

void frmSectionSetting::fontPicked()
{
    const QString face = m_fontName->currentText();
    if (m_fontGrid == m_fields) {
        const int row = m_fields->currentRow();
        if (row < 0 || cell(m_fields, row, ColField).isEmpty())
            return;
        setCell(m_fields, row, ColFont, face);
        setCaptionFont(row);
    } else if (m_fontGrid == m_settings) {
        setCell(m_settings, 0, 1, face);
        if (QTableWidgetItem* heading = m_settings->item(2, 1)) {
            QFont f(face);
            f.setPointSize(12);
            heading->setFont(f);
        }
    }
}

// The cells take typed characters at the end of their text and Backspace
// takes the last one off: the captions, widths, alignments and totals of the
// fields, and every setting but the report font, which only the font list
// sets. Control keys (Enter among them) are never typed.
bool frmSectionSetting::typeIntoCell(QTableWidget* grid, int key, const QString& text)
{
    const int row = grid->currentRow();
    const int column = grid->currentColumn();
    bool typable = false;
    if (grid == m_fields)
        typable = row >= 0 && !cell(m_fields, row, ColField).isEmpty()
                  && (column == ColCaption || column == ColWidth || column == ColAlign || column == ColAggri);
    else
        typable = column == 1 && row >= 1;
    if (!typable)
        return false;
    QString now = cell(grid, row, column);
    if (key == Qt::Key_Backspace) {
        now.chop(1);
    } else if (!text.isEmpty() && text.at(0).isPrint()) {
        now += text;
    } else {
        return false;
    }
    setCell(grid, row, column, now);
    return true;
}

bool frmSectionSetting::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == m_fields || watched == m_settings)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (typeIntoCell(static_cast<QTableWidget*>(watched), key->key(), key->text()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* openfrmSectionSetting(Session& session, QWidget* parent)
{
    return new frmSectionSetting(session, parent);
}

} // namespace kovira
