// The report of an import run as the screen shows it (ImportFrame.h).

#include "import/ImportFrame.h"
#include "import/ImportFrameParts.h"

namespace kovira {

using namespace importframe;

QString ImportReport::text() const
{
    QStringList lines;
    if (!endMessage.isEmpty())
        lines << endMessage << QString();
    lines << QStringLiteral("Rows read:");
    for (const Source& s : sources) {
        QString line = QStringLiteral("  %1: %2 read, %3 taken").arg(s.table).arg(s.read).arg(s.taken);
        int skippedRows = 0;
        QStringList why;
        for (auto it = s.skipped.cbegin(); it != s.skipped.cend(); ++it) {
            skippedRows += it.value();
            why << QStringLiteral("%1: %2").arg(it.key()).arg(it.value());
        }
        if (skippedRows > 0)
            line += QStringLiteral(", %1 skipped (%2)").arg(skippedRows).arg(why.join(QStringLiteral("; ")));
        lines << line;
    }
    lines << QStringLiteral("Rows written:");
    for (const Target& t : targets)
        lines << QStringLiteral("  %1: %2").arg(t.table).arg(t.written);
    if (!changed.isEmpty()) {
        lines << QStringLiteral("Rows changed:");
        for (const Target& t : changed)
            lines << QStringLiteral("  %1: %2").arg(t.table).arg(t.written);
    }

    if (ledgerRowsRemoved > 0)
        lines << QStringLiteral("Rows replaced:")
              << QStringLiteral("  TranMast: %1 (amounts %2)").arg(ledgerRowsRemoved).arg(money(ledgerAmountRemoved));
    if (!replaced.isEmpty() && ledgerRowsRemoved == 0)
        lines << QStringLiteral("Rows replaced:");
    for (const Target& t : replaced)
        lines << QStringLiteral("  %1: %2").arg(t.table).arg(t.written);
    if (!amounts.isEmpty()) {
        lines << QStringLiteral("Amounts read and written:");
        for (const Amount& a : amounts)
            lines << QStringLiteral("  %1: %2 read, %3 written").arg(a.what, money(a.read), money(a.written));
    }
    if (headsReconciled > 0)
        lines << QStringLiteral("Heads whose balances agree with the former data: %1").arg(headsReconciled);
    if (!notes.isEmpty()) {
        lines << QStringLiteral("Notes:");
        for (const QString& n : notes.mid(0, kListedAtMost))
            lines << QStringLiteral("  ") + n;
        if (notes.size() > kListedAtMost)
            lines << QStringLiteral("  and %1 more").arg(notes.size() - kListedAtMost);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace kovira
