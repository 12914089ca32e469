#include "registers/layouts/frmReportSetting.h"
#include "forms/QtFormControls.h"

#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "forms/QtFontList.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtLanguage.h"
#include "registers/StoredQueries.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmReportSetting");

// The choice lists of the settings grid's columns.
class ChoiceDelegate : public QStyledItemDelegate {
public:
    ChoiceDelegate(QComboBox* fonts, QObject* parent) : QStyledItemDelegate(parent), m_fonts(fonts) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStringList choices;
        switch (index.column()) {
        case 3:
            choices = {QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Center")};
            break;
        case 4:
            for (int i = 0; i < m_fonts->count(); ++i)
                choices << m_fonts->itemText(i);
            break;
        case 6:
            choices = {QStringLiteral("Normal"), QStringLiteral("Bold"), QStringLiteral("Italic"),
                       QStringLiteral("Bold-Italic")};
            break;
        case 7: case 8:
            choices = {QStringLiteral("Yes"), QStringLiteral("No")};
            break;
        default:
            return QStyledItemDelegate::createEditor(parent, option, index);
        }
        auto* combo = new QComboBox(parent);
        combo->addItems(choices);
        return combo;
    }

private:
    QComboBox* m_fonts;
};

QTableWidget* grid(QWidget* parent, const char* name)
{
    auto* g = new QTableWidget(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->verticalHeader()->setVisible(false);
    g->setFont(QFont(QStringLiteral("Verdana")));
    return g;
}

void shapeList(QTableWidget* list)
{
    list->setColumnCount(3);
    list->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("SenctionName"), QStringLiteral("GrName")});
    list->setColumnWidth(0, 3200 / 15);
    list->setColumnHidden(1, true);
    list->setColumnHidden(2, true);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
}

} // namespace

frmReportSetting::frmReportSetting(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName(kScreen);
    setWindowTitle(QStringLiteral("Report Setttings"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_list = grid(this, "VSFlexGrid1");
    m_settings = grid(this, "VSFlexGrid2");
    QTableWidget* second = grid(this, "VSFlexGrid3");
    // Captions from the language settings first: the grids' headings are the screen's own.
    ApplyLanguage(session, *this);
    shapeList(m_list);
    shapeList(second);
    m_fonts = new QComboBox(this);
    m_fonts->setObjectName(QStringLiteral("cboFontName"));
    fillInstalledFonts(m_fonts);

    m_settings->setColumnCount(9);
    m_settings->setHorizontalHeaderLabels({QStringLiteral("Field Name"), QStringLiteral("Heading"),
                                           QStringLiteral("Width"), QStringLiteral("Alignment"),
                                           QStringLiteral("Font Name"), QStringLiteral("Font Size"),
                                           QStringLiteral("Font Style"), QStringLiteral("Sum"),
                                           QStringLiteral("Visible")});
    const int twips[] = {1770, 1770, 930, 1140, 1770, 660, 1215, 810, 1050};
    for (int c = 0; c < 9; ++c)
        m_settings->setColumnWidth(c, twips[c] / 15);
    KeepHeadingsWhole(m_settings);
    m_settings->setItemDelegate(new ChoiceDelegate(m_fonts, m_settings));

    auto* buttons = new QHBoxLayout;
    for (const auto& [name, caption] : {std::pair{"cmdSave", "Save"}, {"cmdCancel", "Cancel"},
                                        {"cmdLoadDefault", "Load Default"}, {"cmdExit", "Exit"}}) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        if (qstrcmp(name, "cmdExit") == 0) {
            connect(b, &QPushButton::clicked, this, [this] { close(); });
        } else {
            b->setEnabled(false);
            b->setToolTip(QStringLiteral("Not available yet"));
        }
    }
    auto* lists = new QVBoxLayout;
    lists->addWidget(m_list, 2);
    lists->addWidget(second, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(m_settings, 1);
    right->addWidget(m_fonts);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(right, 1);
    orderTabsAsLaidOut(this);

    loadQueries();
    connect(m_list, &QTableWidget::cellDoubleClicked, this, [this](int row) { learnFields(row); });
}

void frmReportSetting::loadQueries()
{
    guarded(m_session, kScreen, QStringLiteral("Load"), [&] {
        const QList<StoredQuery> queries = StoredQueriesByGroup(m_session.db());
        m_list->setRowCount(int(queries.size()));
        for (int r = 0; r < queries.size(); ++r) {
            m_list->setItem(r, 0, new QTableWidgetItem(queries[r].name));
            m_list->setItem(r, 1, new QTableWidgetItem(queries[r].section));
            m_list->setItem(r, 2, new QTableWidgetItem(queries[r].group));
        }
    });
}

void frmReportSetting::learnFields(int row)
{
    const QTableWidgetItem* section = m_list->item(row, 1);
    if (!section)
        return;
    guarded(m_session, kScreen, QStringLiteral("VSFlexGrid1"), [&] {
        const QString qry = StoredQueryOfSection(m_session.db(), section->text());
        if (qry.isNull())
            refuseWithNotice(m_session, windowTitle(),
                             QStringLiteral("No stored query names the section \"%1\".").arg(section->text()));
        const ReportRows result =
            RunStoredQuery(m_session.db(), WithNeutralParameters(qry, m_session.workingDay()));
        QApplication::processEvents();
        // The fields of this query only: rows of an earlier, longer one go.
        m_settings->setRowCount(0);
        m_settings->setRowCount(result.fieldCount());
        for (int r = 0; r < result.fieldCount(); ++r) {
            auto* name = new QTableWidgetItem(result.field(r).name);
            name->setFlags(name->flags() & ~Qt::ItemIsEditable);
            m_settings->setItem(r, 0, name);
        }
    });
}

QWidget* openfrmReportSetting(Session& session, QWidget* parent)
{
    return new frmReportSetting(session, parent);
}

} // namespace kovira
