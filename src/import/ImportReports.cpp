#include "import/ImportReports.h"

#include "core/Session.h"
#include "printing/GridPrint.h"

namespace kovira {

namespace {

QString ranBy(const ImportRunRecord& run)
{
    return QStringLiteral("Run%1, from \"%2\".")
        .arg(run.runBy.isEmpty() ? QString() : QStringLiteral(" by ") + run.runBy, run.folder);
}

QString when(const QDateTime& at)
{
    return QStringLiteral("%1 at %2").arg(at.date().toString(QStringLiteral("dd/MM/yyyy")),
                                          at.time().toString(QStringLiteral("HH:mm")));
}

} // namespace

ReportDocument importReportDocument(const Session& session, const ImportRunRecord& run, const QString& report)
{
    QStringList lines{ranBy(run), QString()};
    lines << report.split(QLatin1Char('\n'));
    return textDocument({session.CompName},
                        QStringLiteral("The %1 import of %2").arg(run.caption, when(run.runOn)), lines);
}

ReportDocument pastImportReportsDocument(Session& session)
{
    QStringList lines;
    const QList<ImportRunRecord> runs = importRuns(session.db());
    for (const ImportRunRecord& run : runs) {
        if (!lines.isEmpty())
            lines << QString();
        lines << QStringLiteral("The %1 import of %2").arg(run.caption, when(run.runOn))
              << QStringLiteral("  ") + ranBy(run);
        for (const QString& line : run.report.split(QLatin1Char('\n')))
            lines << QStringLiteral("  ") + line;
    }
    if (runs.isEmpty())
        lines << QStringLiteral("No import has run yet.");
    return textDocument({session.CompName}, QStringLiteral("Reports of the imports run"), lines);
}

} // namespace kovira
