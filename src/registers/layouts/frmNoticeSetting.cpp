#include "registers/layouts/frmNoticeSetting.h"

#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "forms/QtFormBuilder.h"
#include "printing/ReportLayout.h"
#include "registers/layouts/FieldCatalogue.h"
#include "registers/layouts/LayoutLists.h"
#include "registers/layouts/PrePrintedLayout.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <algorithm>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmNoticeSetting");
const QString kTitle = QStringLiteral("Notece Settings");
const QString kFileName = QStringLiteral("Cust_Rept_INI.INI");

// Rows of the page grid and the keys they hold.
enum { RowFont, RowFontSize, RowWidth, RowHeight, RowLeft, RowTop, ReportRows_ };
const QStringList& reportKeys()
{
    static const QStringList keys{"ReportFont", "ReportFontSize", "ReportWidth", "ReportHeight", "ReportLeft",
                                  "ReportTop"};
    return keys;
}

// The cells of the field grid that offer a list: the field names, the styles
// and the effects.
class ChoiceDelegate : public QStyledItemDelegate {
public:
    ChoiceDelegate(frmNoticeSetting* screen) : QStyledItemDelegate(screen), m_screen(screen) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStringList choices;
        bool typed = false;
        switch (index.column()) {
        case CellName:
            choices = m_screen->fieldChoices();
            choices << QString();
            typed = m_screen->fieldNameTyped();
            break;
        case CellStyle: choices = {"Bold", "Italic", "Bold-Italic", "Normal"}; break;
        case CellEffects: choices = {"Strikethru", "Underline", "Normal"}; break;
        default: return QStyledItemDelegate::createEditor(parent, option, index);
        }
        auto* combo = new QComboBox(parent);
        combo->addItems(choices);
        combo->setEditable(typed);
        return combo;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            const QString text = index.data().toString();
            const int at = combo->findText(text);
            if (at >= 0)
                combo->setCurrentIndex(at);
            else if (combo->isEditable())
                combo->setEditText(text);
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            model->setData(index, combo->currentText());
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    frmNoticeSetting* m_screen;
};

} // namespace

frmNoticeSetting::frmNoticeSetting(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(session, this, kScreen, kTitle,
                        {
                            {.name = "lblSecName", .kind = FieldKind::Label},
                            {.name = "VSFlexGrid2", .kind = FieldKind::Grid, .width = 3},
                            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = LayoutCellCount},
                            {.name = "cmdSave", .kind = FieldKind::Button, .caption = "Save"},
                            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
                        });
    move(0, 0);
    m_heading = m_form->get<QLabel>(QStringLiteral("lblSecName"));
    QFont headingFont = m_heading->font();
    headingFont.setBold(true);
    headingFont.setPointSize(14);
    m_heading->setFont(headingFont);
    m_report = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid2"));
    m_fields = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    SetupGrids();
    connect(m_form->get<QPushButton>(QStringLiteral("cmdSave")), &QPushButton::clicked, this, [this] { saveLayout(); });
    connect(m_form->get<QPushButton>(QStringLiteral("cmdExit")), &QPushButton::clicked, this, [this] { close(); });
    connect(m_report, &QTableWidget::cellChanged, this, [this](int r, int c) { cellEdited(m_report, r, c); });
    connect(m_fields, &QTableWidget::cellChanged, this, [this](int r, int c) { cellEdited(m_fields, r, c); });
    m_fields->installEventFilter(this);
    m_report->installEventFilter(this);
}

frmNoticeSetting::~frmNoticeSetting()
{
    m_fields->removeEventFilter(this);
    m_report->removeEventFilter(this);
}

void frmNoticeSetting::SetupGrids()
{
    const auto twips = [](int t) { return t / 15; };
    m_report->horizontalHeader()->setVisible(false);
    m_report->setRowCount(ReportRows_);
    const char* labels[] = {"Font", "Font Size", "Width", "Height", "Left", "Top"};
    for (int r = 0; r < ReportRows_; ++r) {
        setCell(m_report, r, 0, QString::fromLatin1(labels[r]), false);
        setCell(m_report, r, 1, QString());
        setCell(m_report, r, 2, QString(), false);
        m_report->setRowHeight(r, twips(425));
    }
    const int reportWidths[] = {1035, 960, 585};
    for (int c = 0; c < 3; ++c)
        m_report->setColumnWidth(c, twips(reportWidths[c]) + 20);

    m_fields->setHorizontalHeaderLabels({"FieldName", "Top", "Left", "Width", "Height", "Font", "Font Size",
                                         "Alignment", "Font Style", "Font Effects"});
    const int widths[] = {1455, 705, 705, 705, 705, 1440, 540, 525, 750, 750};
    for (int c = 0; c < LayoutCellCount; ++c)
        m_fields->setColumnWidth(c, std::max(twips(widths[c]) + 10, m_fields->horizontalHeader()->sectionSizeHint(c)));
    m_fields->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { color: blue; }"));
    m_fields->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_fields->setItemDelegate(new ChoiceDelegate(this));
    m_fields->setMinimumWidth(700);
}

QString frmNoticeSetting::cell(QTableWidget* grid, int row, int column) const
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

void frmNoticeSetting::setCell(QTableWidget* grid, int row, int column, const QString& text, bool editable)
{
    QTableWidgetItem* item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        if (!editable)
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        grid->setItem(row, column, item);
    }
    item->setText(text);
}

void frmNoticeSetting::setSecName(const QString& section)
{
    m_secName = section;
    LoadSection();
}

void frmNoticeSetting::setHeading(const QString& heading)
{
    m_heading->setText(heading);
}

void frmNoticeSetting::LoadSection()
{
    m_quiet = true;
    guarded(m_session, kScreen, QStringLiteral("Form_Load"), [&] {
        const clsINI ini(m_session.settingsPath(kFileName), m_session.dialogs);
        for (int r = 0; r < ReportRows_; ++r) {
            setCell(m_report, r, 1, ini.GetValue(m_secName, reportKeys()[r]));
            setCell(m_report, r, 2, QString(), false);
        }
        const QList<QStringList> rows = readLayoutFieldRows(ini, m_secName);
        m_fields->setRowCount(0);
        // Every field, and one empty row that takes a new one.
        m_fields->setRowCount(int(rows.size()) + 1);
        for (int r = 0; r <= rows.size(); ++r)
            for (int c = 0; c < LayoutCellCount; ++c)
                setCell(m_fields, r, c, r < rows.size() ? rows[r].value(c) : QString());
        // Until the catalogue is read a name may be typed.
        m_typedNames = true;
        m_fieldChoices.clear();
        m_fieldChoices = catalogueNames(BuildFieldCatalogue(ini, m_secName));
        m_typedNames = catalogueKindOf(m_secName) == CatalogueKind::Notice;
    });
    m_quiet = false;
}

void frmNoticeSetting::cellEdited(QTableWidget* grid, int row, int column)
{
    if (m_quiet)
        return;
    m_quiet = true;
    if (grid == m_report && column == 1 && (row == RowWidth || row == RowHeight)) {
        // The page's width and height also in inches.
        bool ok = false;
        const double twips = cell(m_report, row, 1).trimmed().toDouble(&ok);
        setCell(m_report, row, 2, ok ? numberText(twips / 1440) : QString(), false);
    }
    if (grid == m_fields && column == CellName && row == m_fields->rowCount() - 1
        && !cell(m_fields, row, CellName).trimmed().isEmpty()) {
        m_fields->setRowCount(row + 2);
        for (int c = 0; c < LayoutCellCount; ++c)
            setCell(m_fields, row + 1, c, QString());
    }
    m_quiet = false;
}

void frmNoticeSetting::saveLayout()
{
    guarded(m_session, kScreen, QStringLiteral("cmdSave"), [&] {
        if (m_secName.trimmed().isEmpty())
            refuseWithNotice(m_session, kTitle, QStringLiteral("No layout is named: open this screen from the "
                                                               "Setup button of the screen that prints it."));
        QStringList page;
        for (int r = 0; r < ReportRows_; ++r) {
            page << cell(m_report, r, 1);
            if (const QString fault = layoutValueFault(page.last()); !fault.isEmpty())
                refuseWithNotice(m_session, kTitle,
                                 QStringLiteral("%1 \"%2\" %3.").arg(reportKeys()[r], page.last(), fault));
            if (r >= RowWidth && !page.last().trimmed().isEmpty()) {
                bool ok = false;
                const double n = page.last().trimmed().toDouble(&ok);
                if (!ok || !layoutNumberInRange(n) || (r <= RowHeight && n < 0))
                    refuseWithNotice(m_session, kTitle,
                                     QStringLiteral("%1 \"%2\" is not a number of twips the printer can take.")
                                         .arg(reportKeys()[r], page.last()));
            }
        }
        // A row without a field name is no field: it is left out of every list.
        QList<QStringList> rows;
        for (int r = 0; r < m_fields->rowCount(); ++r) {
            if (cell(m_fields, r, CellName).trimmed().isEmpty())
                continue;
            QStringList row;
            for (int c = 0; c < LayoutCellCount; ++c)
                row << cell(m_fields, r, c);
            rows << row;
        }
        if (const QString fault = layoutFieldRowsFault(rows); !fault.isEmpty())
            refuseWithNotice(m_session, kTitle, fault);
        const clsINI ini(m_session.settingsPath(kFileName), m_session.dialogs);
        for (int r = 0; r < ReportRows_; ++r)
            writeLayoutValue(ini, m_secName, reportKeys()[r], page[r]);
        writeLayoutFieldRows(ini, m_secName, rows);
    });
}

// Keypad plus and minus step the number of the current cell: 15 twips (90
// with Ctrl alone) for a field's position and size, 15 for the page's size
// and margins, one point for a font size between 5 and 72.
bool frmNoticeSetting::adjustByKeypad(QTableWidget* grid, int key, Qt::KeyboardModifiers modifiers)
{
    if (!(modifiers & Qt::KeypadModifier) || (key != Qt::Key_Plus && key != Qt::Key_Minus))
        return false;
    const bool up = key == Qt::Key_Plus;
    const int row = grid->currentRow();
    const int column = grid->currentColumn();
    if (row < 0 || column < 0)
        return false;
    const bool ctrlAlone = (modifiers & ~Qt::KeypadModifier) == Qt::ControlModifier;
    enum { Twips, Points, None } kind = None;
    int valueColumn = column;
    if (grid == m_fields) {
        if (column == CellTop || column == CellLeft || column == CellWidth || column == CellHeight)
            kind = Twips;
        else if (column == CellFontSize)
            kind = Points;
    } else if (column == 1) {
        if (row == RowFontSize)
            kind = Points;
        else if (row != RowFont)
            kind = Twips;
    }
    if (kind == None)
        return false;
    double value = layoutNumber(cell(grid, row, valueColumn));
    if (kind == Twips) {
        const double step = grid == m_fields && ctrlAlone ? 90 : 15;
        value += up ? step : -step;
    } else if (up && value < 72) {
        value += 1;
    } else if (!up && value > 5) {
        value -= 1;
    }
    m_quiet = true;
    setCell(grid, row, valueColumn, numberText(value));
    m_quiet = false;
    return true;
}

bool frmNoticeSetting::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == m_fields || watched == m_report)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (adjustByKeypad(static_cast<QTableWidget*>(watched), key->key(), key->modifiers()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* openfrmNoticeSetting(Session& session, QWidget* parent)
{
    return new frmNoticeSetting(session, parent);
}

} // namespace kovira
