#include "registers/layouts/ReceiptLineSetup.h"

#include "core/Session.h"
#include "loans/ReceiptVouchers.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "printing/CounterReceipt.h"
#include "printing/ReportLayout.h"


namespace kovira {

namespace {

const char* const kKinds[][2] = {
    {"Share", "MEMB"},         {"Niddhi", "NIDH"},         {"Loans", "LOAN"},           {"Comp.Saving", "CSAV"},
    {"Saving", "SAVE"},        {"Special Saving", "OMSV"}, {"Dividend Saving", "DSAV"}, {"Other General Balance", ""},
};

QString key(int i, const char* suffix = "")
{
    return QString::number(i) + QLatin1String(suffix);
}

} // namespace

const QStringList& ReceiptKindCaptions()
{
    static const QStringList captions = [] {
        QStringList c;
        for (const auto& k : kKinds)
            c << QString::fromLatin1(k[0]);
        return c;
    }();
    return captions;
}

QString ReceiptKindCode(const QString& caption)
{
    for (const auto& k : kKinds)
        if (caption == QLatin1String(k[0]))
            return *k[1] ? QString::fromLatin1(k[1]) : QStringLiteral("");
    return QString();
}

QString ReceiptKindCaption(const QString& code)
{
    for (const auto& k : kKinds)
        if (code == QLatin1String(k[1]))
            return QString::fromLatin1(k[0]);
    return QString();
}

QString StoredReceiptLineTotal(Session& session)
{
    return session.PolicyIni.GetValue(ReceiptLineSection(session), QStringLiteral("TotalField"));
}

std::optional<int> ReceiptLineTotal(const QString& totalField)
{
    return parseReceiptLineCount(totalField);
}

QMap<int, ReceiptLineEntry> ReadReceiptLines(Session& session, int highest)
{
    // The file read once, not once for each key of each line.
    const QString section = ReceiptLineSection(session);
    const LayoutValues values(session.PolicyIni);
    const auto value = [&](int i, const char* suffix = "") { return values.GetValue(section, key(i, suffix)); };
    QMap<int, ReceiptLineEntry> lines;
    for (int i = 0; i <= highest; ++i) {
        const QString description = value(i);
        if (description.isEmpty())
            continue;
        lines.insert(i, {description, ReceiptKindCaption(value(i, "Type")), value(i, "AC"), value(i, "MFee"),
                         value(i, "LFee")});
    }
    return lines;
}

void SaveReceiptLines(Session& session, const QString& totalField, const QList<ReceiptLineEntry>& lines)
{
    const QString section = ReceiptLineSection(session);
    const clsINI& file = session.PolicyIni;
    Transaction t(session.db());
    // A value the file refuses (a line break in it) stops the save and says so.
    struct {
        const clsINI& file;
        QString GetValue(const QString& s, const QString& k) const { return file.GetValue(s, k); }
        void WriteValue(const QString& s, const QString& k, const QString& v) const
        {
            if (!file.WriteValue(s, k, v))
                throw KoviraError(QStringLiteral("The receipt line %1 was not saved: %2").arg(k, file.lastError()));
        }
    } ini{file};
    for (int i = 0; i < lines.size(); ++i) {
        const ReceiptLineEntry& l = lines[i];
        if (l.description.isEmpty() && ini.GetValue(section, key(i)).isEmpty())
            continue;
        ini.WriteValue(section, key(i), l.description);
        const QString code = ReceiptKindCode(l.kind);
        if (!code.isNull())
            ini.WriteValue(section, key(i, "Type"), code);
        ini.WriteValue(section, key(i, "AC"), l.head);
        ini.WriteValue(section, key(i, "MFee"), l.memberFee);
        ini.WriteValue(section, key(i, "LFee"), l.loanFee);
    }
    ini.WriteValue(section, QStringLiteral("TotalField"), totalField);
    t.commit();
}

} // namespace kovira
