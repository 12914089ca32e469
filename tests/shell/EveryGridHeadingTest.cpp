// Every grid of every screen the program registers, on a society that has
// one row of each kind the screens read: each column a clerk sees is headed
// in English words on an English desk (in the grid's header, or in the top
// rows of a grid that heads itself there), as the screen opens and once the
// screen's own command that reads (Show, Go, Load, a report's OK) has filled
// the grid, which it does without an error.

#include "shell/EveryScreenWalk.h"
#include "core/Language.h"
#include "forms/QtGridCells.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

using namespace kovira;
using namespace kovira::test;

namespace {

// Shown, or on a page of a tab strip the clerk can turn to.
bool shownOrOnATab(const QWidget* w, const QWidget* screen)
{
    for (; w && w != screen; w = w->parentWidget())
        if (w->isHidden()) {
            const auto* pages = qobject_cast<const QStackedWidget*>(w->parentWidget());
            if (!pages || !qobject_cast<const QTabWidget*>(pages->parentWidget()))
                return false;
        }
    return true;
}

// The heading the grid's model was given for `section`; empty when it was
// given none (the view then shows the column's number).
QString givenHeading(const QHeaderView* header, int section)
{
    const QAbstractItemModel* model = header->model();
    const QString text = model->headerData(section, Qt::Horizontal).toString().trimmed();
    if (text != QString::number(section + 1))
        return text;
    if (const auto* table = qobject_cast<const QTableWidget*>(header->parentWidget()))
        return table->horizontalHeaderItem(section) ? text : QString();
    if (const auto* tree = qobject_cast<const QTreeWidget*>(header->parentWidget()))
        return tree->headerItem()->data(section, Qt::DisplayRole).isValid() ? text : QString();
    if (const auto* items = qobject_cast<const QStandardItemModel*>(model))
        return items->horizontalHeaderItem(section) ? text : QString();
    return text;
}

// A column the clerk sees: not hidden, with a width.
bool shownColumn(const QHeaderView* header, int section)
{
    return !header->isSectionHidden(section) && header->sectionSize(section) > 0;
}

// A grid that holds nothing and that the clerk cannot use: a place kept for
// a list the screen does not fill.
bool unusedGrid(const QAbstractItemView* grid)
{
    if (grid->isEnabled())
        return false;
    const QAbstractItemModel* model = grid->model();
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c)
            if (!model->data(model->index(r, c)).toString().trimmed().isEmpty())
                return false;
    return true;
}

// A column without words in its heading that says what it is otherwise:
// its cells are check boxes, or its heading has a tooltip.
bool explainedColumn(const QAbstractItemView* grid, int column, bool rowsHeaded)
{
    const QAbstractItemModel* model = grid->model();
    if (model->rowCount() > 0 && model->data(model->index(0, column), Qt::CheckStateRole).isValid())
        return true;
    if (!rowsHeaded)
        return !model->headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString().isEmpty();
    const auto* table = static_cast<const QTableWidget*>(grid);
    for (int r = 0; r < table->property(gridcells::kHeadingRowsProperty).toInt() && r < table->rowCount(); ++r)
        if (table->item(r, column) && !table->item(r, column)->toolTip().isEmpty())
            return true;
    return false;
}

// The heading of `column` in a grid that heads its columns in its top rows:
// the text of a heading row's cell over it; a title across every column
// shown heads none of them (but the only one).
QString rowHeading(const QTableWidget* grid, int column, int shownColumns)
{
    const int rows = std::min(grid->property(gridcells::kHeadingRowsProperty).toInt(), grid->rowCount());
    QString heading;
    for (int r = 0; r < rows; ++r) {
        const QTableWidgetItem* item = grid->item(r, column);
        const QString text = item ? item->text().trimmed() : QString();
        if (text.isEmpty() || (shownColumns > 1 && grid->columnSpan(r, column) >= shownColumns))
            continue;
        if (LooksLikeGujaratiFontText(text))
            return text;
        heading = text;
    }
    return heading;
}

// The heading cells over `column` alone whose words the column is too
// narrow to show whole (`englishOnly`: of those in English words).
QStringList cutHeadingCells(const QTableWidget* grid, int column, bool englishOnly = false)
{
    QStringList cut;
    const int rows = std::min(grid->property(gridcells::kHeadingRowsProperty).toInt(), grid->rowCount());
    for (int r = 0; r < rows; ++r)
        if (grid->columnSpan(r, column) == 1 && !gridcells::HeadingCellWhole(grid, r, column)
            && !(englishOnly && LooksLikeGujaratiFontText(grid->item(r, column)->text())))
            cut << QStringLiteral("the heading \"%1\" is cut").arg(grid->item(r, column)->text());
    return cut;
}

// The font a column's heading is drawn in: the heading's own, else the
// header's (or, in a grid that heads itself, the font of the lowest heading
// cell over the column that holds words).
QFont headingFont(const QHeaderView* header, int section)
{
    if (header->isHidden()) {
        const auto* grid = static_cast<const QTableWidget*>(header->parentWidget());
        QFont font = grid->font();
        const int rows = std::min(grid->property(gridcells::kHeadingRowsProperty).toInt(), grid->rowCount());
        for (int r = 0; r < rows; ++r)
            if (const QTableWidgetItem* item = grid->item(r, section); item && !item->text().trimmed().isEmpty())
                font = item->font();
        return font;
    }
    const QVariant own = header->model()->headerData(section, Qt::Horizontal, Qt::FontRole);
    return own.canConvert<QFont>() ? own.value<QFont>() : header->font();
}

// The faults of the grids' headings on the screen as it stands; `display`
// names the Gujarati display font on a Gujarati desk, where a heading may be
// in its letters but no heading of English words may be drawn in it (its
// letters would read as other letters).
QStringList headingFaults(QWidget* screen, const QString& display = QString())
{
    QStringList faults;
    for (QHeaderView* header : screen->findChildren<QHeaderView*>()) {
        auto* view = qobject_cast<QAbstractItemView*>(header->parentWidget());
        if (header->orientation() != Qt::Horizontal || !header->model() || !view || !shownOrOnATab(view, screen)
            || unusedGrid(view))
            continue;
        // A grid without a header heads its columns in its top rows, when
        // it has any.
        const auto* rowsHeaded = qobject_cast<const QTableWidget*>(view);
        if (header->isHidden() && (!rowsHeaded || rowsHeaded->property(gridcells::kHeadingRowsProperty).toInt() <= 0))
            continue;
        int shown = 0;
        for (int i = 0; i < header->count(); ++i)
            shown += shownColumn(header, i) ? 1 : 0;
        for (int i = 0; i < header->count(); ++i) {
            if (!shownColumn(header, i))
                continue;
            const QString text = header->isHidden() ? rowHeading(rowsHeaded, i, shown) : givenHeading(header, i);
            // A heading cell in the display font's letters is measured in
            // the face standing in for that font where it is not installed
            // (as on a machine of the tests), whose widths are not its own:
            // on a Gujarati desk only English stand-ins are measured.
            if (header->isHidden())
                for (const QString& cut : cutHeadingCells(rowsHeaded, i, !display.isEmpty()))
                    faults << QStringLiteral("%1 column %2: %3").arg(view->objectName()).arg(i + 1).arg(cut);
            if (text.isEmpty() && !explainedColumn(view, i, header->isHidden()))
                faults << QStringLiteral("%1 column %2 has no heading").arg(view->objectName()).arg(i + 1);
            else if (display.isEmpty() && LooksLikeGujaratiFontText(text))
                faults << QStringLiteral("%1 heads column %2 \"%3\"").arg(view->objectName()).arg(i + 1).arg(text);
            else if (!display.isEmpty() && text.contains(QRegularExpression(QStringLiteral("[A-Za-z]")))
                     && !LooksLikeGujaratiFontText(text)
                     && headingFont(header, i).family().compare(display, Qt::CaseInsensitive) == 0)
                faults << QStringLiteral("%1 heads column %2 \"%3\" in the Gujarati display font")
                              .arg(view->objectName())
                              .arg(i + 1)
                              .arg(text);
        }
    }
    return faults;
}

// A screen of the report menus: it reads the society and writes nothing, so
// its OK is the command that shows its report.
bool reportScreen(const QString& how)
{
    const QString menu = how.section(QLatin1Char(' '), 0, 0);
    return (menu.endsWith(QLatin1Char('R')) && !menu.endsWith(QLatin1String("TR")))
           || menu == QLatin1String("optViewReports") || menu == QLatin1String("optStReports");
}

// The button that fills the screen's grid from what the society holds,
// reading only.
QPushButton* fillingCommand(QWidget* screen, const QString& how)
{
    static const QStringList fills = {QStringLiteral("Show"), QStringLiteral("Go"),      QStringLiteral("View"),
                                      QStringLiteral("Display"), QStringLiteral("Refresh"), QStringLiteral("Load")};
    QPushButton* ok = nullptr;
    for (QPushButton* b : screen->findChildren<QPushButton*>()) {
        const QString text = b->text().remove(QLatin1Char('&')).trimmed();
        if (!b->isVisible() || !b->isEnabled())
            continue;
        if (fills.contains(text, Qt::CaseInsensitive))
            return b;
        if (text.compare(QLatin1String("OK"), Qt::CaseInsensitive) == 0 && reportScreen(how))
            ok = b;
    }
    return ok;
}

} // namespace

class EveryGridHeading : public EveryScreenWalk {
protected:
    void SetUp() override
    {
        EveryScreenWalk::SetUp();
        if (!IsSkipped())
            openMainWindowOnOneOfEach();
    }

    // Opens every screen and reports each grid's heading faults, as the
    // screen opens and after its command has filled the grid.
    void checkEveryGrid(const QString& display = QString())
    {
        QStringList faults;
        openEveryScreen([&](const QString& how, QWidget* opened) {
            QPointer<QWidget> screen = opened;
            settle();
            const QString name = QStringLiteral("%1 (%2)").arg(screen->objectName(), how);
            for (const QString& f : headingFaults(screen, display))
                faults << QStringLiteral("%1: %2").arg(name, f);
            QPushButton* command = fillingCommand(screen, how);
            if (!command)
                return;
            const QString pressed = command->text().remove(QLatin1Char('&'));
            const qsizetype errors = dialogs().errors.size();
            QTest::mouseClick(command, Qt::LeftButton);
            settle();
            for (qsizetype e = errors; e < dialogs().errors.size(); ++e)
                faults << QStringLiteral("%1 after %2: %3").arg(name, pressed, dialogs().errors[e].description);
            if (!screen)
                return;
            for (const QString& f : headingFaults(screen, display))
                faults << QStringLiteral("%1 after %2: %3").arg(name, pressed, f);
        });
        faults.removeDuplicates();
        for (const QString& f : std::as_const(faults))
            ADD_FAILURE() << f.toStdString();
    }
};

TEST_P(EveryGridHeading, HeadsEveryColumnInEnglishBeforeAndAfterItsCommand)
{
    checkEveryGrid();
}

// A Gujarati desk of a new society, where no Gujarati caption is written
// yet: every column a clerk sees is headed still, the English caption
// standing in, in an English font.
class EveryGridHeadingOnAGujaratiDesk : public EveryGridHeading {
protected:
    QString deskLanguage() const override { return QStringLiteral("Gujarati"); }
};

TEST_P(EveryGridHeadingOnAGujaratiDesk, HeadsEveryColumnInAnEnglishFontWhereNoGujaratiCaptionIsWritten)
{
    checkEveryGrid(GujaratiDisplayFont(session(), 0).family());
}

INSTANTIATE_TEST_SUITE_P(Engines, EveryGridHeading, ::testing::ValuesIn(testEngines()), engineName);
INSTANTIATE_TEST_SUITE_P(Engines, EveryGridHeadingOnAGujaratiDesk, ::testing::ValuesIn(testEngines()), engineName);
