#include "registers/layouts/FieldCatalogue.h"

#include "loans/InstalmentDues.h"
#include "platform/Errors.h"
#include "printing/CounterReceipt.h"
#include "printing/ReportLayout.h"
#include "shares/Certificates.h"

namespace kovira {

CatalogueKind catalogueKindOf(const QString& section)
{
    if (section == QLatin1String("ShareCertificate"))
        return CatalogueKind::ShareCertificate;
    if (section == QLatin1String("FDCertificate"))
        return CatalogueKind::FDCertificate;
    if (section == QLatin1String("CSCertificate"))
        return CatalogueKind::CSCertificate;
    if (section == QLatin1String("Member") || section == QLatin1String("Jamin 1")
        || section == QLatin1String("Jamin 2"))
        return CatalogueKind::Notice;
    return CatalogueKind::Receipt;
}

const QStringList& InstalmentDueColumns()
{
    static const QStringList columns = instalmentDueColumnNames();
    return columns;
}

ReportRows BuildFieldCatalogue(const clsINI& layoutIni, const QString& setupType)
{
    switch (catalogueKindOf(setupType)) {
    case CatalogueKind::ShareCertificate:
        return ShareCertificateFields();
    case CatalogueKind::FDCertificate:
        return FdCertificateFields();
    case CatalogueKind::CSCertificate:
        return CsCertificateFields();
    case CatalogueKind::Notice: {
        ReportRows notice;
        for (const QString& column : InstalmentDueColumns())
            notice.addField(column);
        return notice;
    }
    case CatalogueKind::Receipt:
        break;
    }
    const int lines = ReceiptLineCountSetting(layoutIni, QStringLiteral("Receipt"));
    ReportRows receipt;
    const VoucherRecord record = receiptRecord(lines);
    for (const VoucherField& field : record.fields())
        receipt.addField(field.name);
    return receipt;
}

QStringList catalogueNames(const ReportRows& catalogue)
{
    QStringList names;
    for (int i = 0; i < catalogue.fieldCount(); ++i)
        names << catalogue.field(i).name;
    return names;
}

} // namespace kovira
