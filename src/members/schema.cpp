#include "members/schema.h"

namespace kovira {

void ensureMembersSchema(SchemaBuilder& b)
{
    TableDef m{"MMMember", {}, {"Mno"}, {{"ixMMMemberName", {"Name"}}, {"ixMMMemberOID1", {"OID1"}}}};
    m.columns << nameCol("Mno", 6) << nameCol("Name", 50) << nameCol("OID1", 3) << nameCol("OID2", 3)
              << doubleCol("EmpNo") << textCol("RAddress", 150) << textCol("OAddress", 150)
              << textCol("RPhone1", 25) << textCol("RPhone2", 25) << textCol("OPhone1", 25)
              << textCol("OPhone2", 25) << doubleCol("Age") << dateCol("BirthDate") << textCol("Nominee", 50)
              << dateCol("NBirthDate") << doubleCol("NAge") << textCol("NRelation", 50);
    for (int i = 1; i <= 3; ++i)
        m.columns << textCol(QStringLiteral("Nominee%1").arg(i), 50) << doubleCol(QStringLiteral("NAge%1").arg(i))
                  << textCol(QStringLiteral("NRelation%1").arg(i), 50);
    m.columns << textCol("Nominee4", 100) << textCol("NRelation4", 10) << textCol("BType", 50)
              << doubleCol("MIncome") << dateCol("Op_Dt") << doubleCol("Op_Baldue") << dateCol("cl_Dt")
              << textCol("RVillage", 25) << textCol("RDistrict", 25) << textCol("OVillage", 25)
              << textCol("ODistrict", 25) << textCol("BGroop", 10) << dateCol("PDate") << textCol("ExtDetail", 50)
              << nameCol("ByCast", 25) << intCol("MemType") << doubleCol("Niddhi") << intCol("OrderID1")
              << intCol("OrderID2") << doubleCol("Loan") << doubleCol("TotLoanLimit");
    // The name of the member's branch as a former system kept it.
    m.columns << textCol("BRANCH", 50);
    b.table(m);

    // The pictures of a member's or an account's photo and identity proof.
    b.table({"PhotoMas",
             {nameCol("AcNo", 6), nameCol("M_Type", 4), blobCol("Side1"), blobCol("Side2")},
             {"AcNo", "M_Type"},
             {}});

    // Names, addresses, phones and nominees in Gujarati, one row per account
    // and kind (a member's under its member number and "MEMB"), in the
    // Gujarati display font's 8-bit text.
    b.table({"GujaratiName",
             {nameCol("AcNo", 6), nameCol("M_Type", 4), textCol("Name", 50), textCol("RAddress", 150),
              textCol("Phone1", 25), textCol("Phone2", 25), textCol("Mobile", 25), textCol("Nominee", 50)},
             {"AcNo", "M_Type"},
             {}});

    // Applications for membership, one per application number. The
    // application's money is posted as a cash row of TranMast, not kept here.
    Column mno = nameCol("MNO", 6);
    mno.notNull = true;
    b.table({"ShareApplicationForm",
             {mno, textCol("ORIMNO", 6), textCol("NAME", 50), doubleCol("Age"), textCol("BType", 50),
              doubleCol("MIncome"), textCol("RAddress", 150), textCol("RPhone1", 25), textCol("RPhone2", 25),
              textCol("OAddress", 150), textCol("OPhone1", 25), textCol("OPhone2", 25), dateCol("OP_DT"),
              dateCol("CL_DT"), textCol("Nominee", 50), dateCol("NBirthDate"), doubleCol("NAge"),
              textCol("NRelation", 25), textCol("Oid1", 3), textCol("Oid2", 3), doubleCol("EmpNo"),
              doubleCol("Op_Baldue"), doubleCol("Cu_Baldue"), textCol("ExtDetail", 250), textCol("ByCast", 25)},
             {"MNO"},
             {}});

    // The crop-loan sanction statements of a service co-operative: one per
    // member.
    TableDef kcc{"KCCPatrak", {}, {"Mno"}, {}};
    kcc.columns << nameCol("Mno", 6) << textCol("EkrarEntNo", 6) << dateCol("EkrarDate");
    for (const char* amount : {"PrevManjur", "Sh_Bal", "Cu_Baki", "MudatViti"})
        kcc.columns << doubleCol(amount);
    kcc.columns << textCol("PakPrakar", 10);
    for (const char* amount : {"VavetarH", "VavetarR", "MemRequest", "SocManjur", "MagManjur", "SheManjur",
                               "OthManjur", "TotManjur"})
        kcc.columns << doubleCol(amount);
    kcc.columns << textCol("Shero", 150);
    b.table(kcc);

    // The land and irrigation statements, one per register number: land held
    // (own and other), land under agreement, farmland by source of water, each
    // in hectares and ares kept apart.
    TableDef sakh{"SakhPatrak", {intCol("RegNo"), nameCol("Mno", 6)}, {"RegNo"}, {{"ixSakhPatrakMno", {"Mno"}}}};
    sakh.columns << textCol("OwnJaminSarve", 50) << doubleCol("OwnH") << doubleCol("OwnR")
                 << textCol("OthJaminSarve", 50) << doubleCol("OthH") << doubleCol("OthR") << doubleCol("TotH")
                 << doubleCol("TotR") << textCol("EkrarJaminSarve", 50) << doubleCol("EkrarJaminH")
                 << doubleCol("EkrarJaminR");
    for (const char* area : {"KhetiAkashi", "KhetiKuwa", "KhetiTalav", "KhetiTot"})
        sakh.columns << doubleCol(QString::fromLatin1(area) + QLatin1Char('H'))
                     << doubleCol(QString::fromLatin1(area) + QLatin1Char('R'));
    sakh.columns << doubleCol("JaminMahesulAmt") << doubleCol("TotKuwa") << doubleCol("TotKuwaPump")
                 << textCol("Detail", 250);
    b.table(sakh);

    // The member index of the lookups and the member index report.
    b.view("ShareIndex", "SELECT Mno, Name, OID1, Op_Dt, cl_Dt, RAddress, MemType FROM MMMember");

    // What the society's stored queries may read.
    // The columns that hold an account's number.
    b.holdsAccountNo("MMMember", "Mno", {}, "MEMB");
    b.holdsAccountNo("PhotoMas", "AcNo", "M_Type");
    b.holdsAccountNo("GujaratiName", "AcNo", "M_Type");
    b.holdsAccountNo("KCCPatrak", "Mno", {}, "MEMB");
    b.holdsAccountNo("SakhPatrak", "Mno", {}, "MEMB");

    b.readByReports({"MMMember", "PhotoMas", "GujaratiName", "ShareApplicationForm", "KCCPatrak", "SakhPatrak",
                     "ShareIndex"});
}

} // namespace kovira
