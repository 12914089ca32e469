#include "printing/DefaultReportSections.h"

namespace kovira {

namespace {

// One report section: its title, heading (criteria tokens between "^~^"),
// order and columns. A column is "Field;Caption;width;alignment;total", the
// columns joined by "|"; alignment 0 left, 1 right; total 1 sums the column.
struct SectionDef {
    const char* section;
    const char* title;
    const char* heading;
    const char* orderBy;
    const char* columns;
};

const SectionDef kSections[] = {
    // Share dividend.
    {"optDividand1", "Total Dividend Declare", "Dividend Declared for the Year ", "Mno,",
     "MySrNo=0;Sr.No;600;1;0|Mno;Mem.No;900;0;0|Name;Name;3600;0;0|Div_Year;Year;1100;0;0|Sh_Amt;Share Amt.;1400;1;1|"
     "Div_Amt;Dividend;1400;1;1"},
    {"optDividand2", "Dividend not Paid", "Dividend not Paid", "Mno,",
     "MySrNo=0;Sr.No;600;1;0|Mno;Mem.No;900;0;0|Name;Name;3600;0;0|Div_Year;Year;1100;0;0|Sh_Amt;Share Amt.;1400;1;1|"
     "Div_Amt;Dividend;1400;1;1"},
    {"optDividand3", "Dividend Paid", "Dividend Paid From ^~^From^~^ To ^~^To", "PDate,Mno,",
     "MySrNo=0;Sr.No;600;1;0|Mno;Mem.No;900;0;0|Name;Name;3400;0;0|Div_Year;Year;1100;0;0|PDate;Paid On;1200;0;0|"
     "VouNo;Vou.No;900;1;0|Div_Amt;Dividend;1400;1;1"},
    // Members, shares and the nidhi fund.
    {"optMemberR2", "Members Admitted Between Dates", "Members Admitted From ^~^From^~^ To ^~^To", "mno,",
     "MySrNo=0;Sr.No;600;1;0|mno;Mem.No;900;0;0|name;Name;3000;0;0|op_dt;Admitted;1200;0;0|RAddress;Address;3200;0;0|"
     "Nominee;Nominee;2200;0;0|Cu_Baldue;Share Amt.;1300;1;1"},
    {"optMemberR3", "Members Closed Between Dates", "Members Closed From ^~^From^~^ To ^~^To", "Mno,",
     "MySrNo=0;Sr.No;600;1;0|Mno;Mem.No;900;0;0|Name;Name;3200;0;0|Op_Dt;Admitted;1200;0;0|cl_Dt;Closed;1200;0;0|"
     "RAddress;Address;3200;0;0"},
    {"optMemberR4_1", "Share Receipts Day wise", "Share Receipts From ^~^From^~^ To ^~^To", "TranDate,Rec_No,",
     "TranDate;Date;1200;0;0|Rec_No;Rec.No;900;1;0|AcNo;Mem.No;900;0;0|Name;Name;3200;0;0|TranType;Type;700;0;0|"
     "Narration;Narration;2600;0;0|Amount;Amount;1400;1;1"},
    {"optMemberR4_2", "Share Payments Day wise", "Share Payments From ^~^From^~^ To ^~^To", "TranDate,Rec_No,",
     "TranDate;Date;1200;0;0|Rec_No;Rec.No;900;1;0|AcNo;Mem.No;900;0;0|Name;Name;3200;0;0|TranType;Type;700;0;0|"
     "Narration;Narration;2600;0;0|Amount;Amount;1400;1;1"},
    {"optMemberR5", "Share Balance as on Date", "Share Balance as on ^~^From", "MNO,",
     "MySrNo=0;Sr.No;600;1;0|MNO;Mem.No;900;0;0|NAME;Name;3600;0;0|OP_DT;Admitted;1200;0;0|Balance;Balance;1500;1;1"},
    {"optMemberR8", "Share Register", "Share Register From ^~^From^~^ To ^~^To", "Sh_Date,Mno,",
     "Sh_Date;Date;1200;0;0|Mno;Mem.No;900;0;0|Name;Name;3000;0;0|Sh_Cert_No;Cert.No;900;1;0|Sh_F_No;From No;900;1;0|"
     "Sh_T_No;To No;900;1;0|Sh_Qty;Shares;800;1;1|Sh_Amt;Amount;1400;1;1"},
    {"optMemberR9", "Member Balances as on Date", "Member Balances as on ^~^From", "mno,",
     "mno;Mem.No;900;0;0|name;Name;3200;0;0|Share;Share;1400;1;1|CompSav;Comp.Saving;1400;1;1|LoanBal;Loan;1400;1;1|"
     "PimaBal;Monthly Dep.;1400;1;1"},
    {"optMemberR10", "Member Index", "Member Index From ^~^From^~^ To ^~^To", "Mno,",
     "MySrNo=0;Sr.No;600;1;0|Mno;Mem.No;900;0;0|Name;Name;3400;0;0|Op_Dt;Admitted;1200;0;0|RAddress;Address;3600;0;0"},
    {"optMemberR11", "Share Balance Difference", "Share Balance and Share Register Difference", "Mno,",
     "Mno;Mem.No;900;0;0|Name;Name;3400;0;0|ShAmt;Ledger;1400;1;1|RegAmt;Register;1400;1;1|"
     "DiffAmt;Difference;1400;1;1"},
    {"optMemberR15", "Niddhi Balance as on Date", "Niddhi Balance as on ^~^From", "MNO,",
     "MySrNo=0;Sr.No;600;1;0|MNO;Mem.No;900;0;0|NAME;Name;3000;0;0|Nominee;Nominee;2200;0;0|"
     "NRelation;Relation;1200;0;0|OP_DT;Admitted;1200;0;0|Balance;Balance;1500;1;1"},
    {"optMemberR22_1", "Niddhi Receipts Day wise", "Niddhi Receipts From ^~^From^~^ To ^~^To", "TranDate,Rec_No,",
     "TranDate;Date;1200;0;0|Rec_No;Rec.No;900;1;0|AcNo;Mem.No;900;0;0|Name;Name;3200;0;0|TranType;Type;700;0;0|"
     "Narration;Narration;2600;0;0|Amount;Amount;1400;1;1"},
    {"optMemberR22_2", "Niddhi Payments Day wise", "Niddhi Payments From ^~^From^~^ To ^~^To", "TranDate,Rec_No,",
     "TranDate;Date;1200;0;0|Rec_No;Rec.No;900;1;0|AcNo;Mem.No;900;0;0|Name;Name;3200;0;0|TranType;Type;700;0;0|"
     "Narration;Narration;2600;0;0|Amount;Amount;1400;1;1"},
    // Loans.
    {"optLoanR2", "Loans Sanctioned Between Dates", "Loans From ^~^From^~^ To ^~^To", "LoanMast.Lno,",
     "MySrNo=0;Sr.No;600;1;0|LoanMast.Lno;Loan No;900;0;0|LoanMast.Mno;Mem.No;900;0;0|MMMember.Name;Name;3000;0;0|"
     "LoanMast.LoanType;Loan Type;2000;0;0|LoanMast.SecDate;Sanctioned;1200;0;0|LoanMast.cl_Dt;Closed;1200;0;0|"
     "LoanMast.LoanAmt;Loan Amt.;1400;1;1"},
    {"optPLoanR2", "Loans against Daily Deposit", "Loans From ^~^From^~^ To ^~^To", "LoanMast.Lno,",
     "MySrNo=0;Sr.No;600;1;0|LoanMast.Lno;Loan No;900;0;0|LoanMast.FrmAcNo;Dep.A/c;900;0;0|MMMember.Name;Name;3200;0;0|"
     "LoanMast.SecDate;Sanctioned;1200;0;0|LoanMast.LoanAmt;Loan Amt.;1400;1;1"},
    {"optFLoanR2", "Loans against Fixed Deposit", "Loans From ^~^From^~^ To ^~^To", "Lno,",
     "MySrNo=0;Sr.No;600;1;0|Lno;Loan No;900;0;0|FdrNo;F.D.R.No;900;0;0|Name;Name;3200;0;0|SecDate;Sanctioned;1200;0;0|"
     "LoanAmt;Loan Amt.;1400;1;1"},
    {"optLoanR3", "Loans Closed Between Dates", "", "", ""},
    {"optLoanPR3", "Loans against Daily Deposit Closed", "Loans Closed From ^~^From^~^ To ^~^To", "lno,",
     "lno;Loan No;900;0;0|name;Name;2800;0;0|secdate;Sanctioned;1200;0;0|cl_dt;Closed;1200;0;0|"
     "loanamt;Loan Amt.;1300;1;1|Loan;Principal;1300;1;1|Interest;Interest;1200;1;1|Balance;Recovered;1300;1;1"},
    {"optLoanR5", "Loan Balance as on Date", "Loan Outstanding as on ^~^From", "Lno,",
     "MySrNo=0;Sr.No;600;1;0|Lno;Loan No;900;0;0|Mno;Mem.No;900;0;0|Name;Name;3000;0;0|LoanType;Loan Type;2000;0;0|"
     "SecDate;Sanctioned;1200;0;0|Balance;Outstanding;1500;1;1"},
    // The outstanding loans of one type, and the insured borrowers among the
    // open loans, printed from the rows the statement screen builds.
    {"optLoanR5_1", "Loan Balance of a Type", "^~^Type^~^ Outstanding as on ^~^From", "0,",
     "MySrNo=0;Sr.No;600;1;0|Lno;Loan No;900;0;0|AcNo;A/c No;900;0;0|Name;Name;3000;0;0|Op_Dt;Sanctioned;1200;0;0|"
     "LoanAmt;Loan Amt.;1300;1;0|Balance;Outstanding;1500;1;1|Ref_Name;Reference;1800;0;0"},
    {"optLoanR5_Lic", "Insured Borrowers", "Insured Borrowers as on ^~^From", "0,",
     "MySrNo=0;Sr.No;600;1;0|LicId;Policy No;1200;0;0|lno;Loan No;900;0;0|name;Name;3000;0;0|DOB;Birth Date;1200;0;0|"
     "DOJ;Joined;1200;0;0|Age;Age;600;1;0|Balance;Outstanding;1500;1;1"},
    {"optLoanR8", "Loan Transactions of a Type", "Loan Transactions From ^~^From^~^ To ^~^To", "TranDate,Rec_No,",
     "TranDate;Date;1200;0;0|Rec_No;Rec.No;900;1;0|AcNo;Loan No;900;0;0|NAME;Name;3000;0;0|TranType;Type;700;0;0|"
     "Cr_Amt;Credit;1400;1;1|Dr_Amt;Debit;1400;1;1"},
    {"optLoanR9", "Loan Transactions", "", "", ""},
    {"optLoanR10", "Instalments Due as on Date", "Instalments Due as on ^~^From", "LNO,",
     "MySrNo=0;Sr.No;600;1;0|LNO;Loan No;900;0;0|MNO;Mem.No;900;0;0|MNAME;Name;3000;0;0|LoanType;Loan Type;1800;0;0|"
     "INS_AMT;Inst.Amt.;1200;1;0|DUEINS;Due Inst.;900;1;0|DUEAMT;Due Amt.;1400;1;1|LASTDUE;Balance;1400;1;1"},
    // The due-period balance status of the instalment due register.
    {"LoanPeriod", "Due Period Balance Status", "Due Period Balance Status", "Lno,",
     "MySrNo=0;Sr.No;600;1;0|Lno;Loan No;900;0;0|Mno;Mem.No;900;0;0|Name;Name;3000;0;0|LoanDate;Loan Date;1200;0;0|"
     "LoanAmt;Loan Amt.;1300;1;1|TotRec;Received;1300;1;1|LoanBaki;Loan Bal.;1300;1;1|ShareBaki;Share Bal.;1300;1;1|"
     "Differance;Difference;1300;1;1"},
    {"optLoanR15", "Loan Index", "Open Loans Sanctioned From ^~^From^~^ To ^~^To", "Lno,",
     "MySrNo=0;Sr.No;600;1;0|Lno;Loan No;900;0;0|Mno;Mem.No;900;0;0|Name;Name;3000;0;0|LoanType;Loan Type;2000;0;0|"
     "SecDate;Sanctioned;1200;0;0|LoanAmt;Loan Amt.;1400;1;1"},
    {"optLoanR19", "K.C.C. Statement", "K.C.C. Statement From ^~^From^~^ To ^~^To", "Mno,",
     "Mno;Mem.No;900;0;0|Name;Name;3200;0;0|Cr1;Loan Cr.;1300;1;1|Dr1;Loan Dr.;1300;1;1|Cr2;Interest Cr.;1300;1;1|"
     "Dr2;Interest Dr.;1300;1;1"},
    // Ordinary, compulsory, special and dividend saving.
    {"optSavingR2", "Saving Accounts Opened Between Dates", "Saving Accounts Opened From ^~^From^~^ To ^~^To", "Sno,",
     "MySrNo=0;Sr.No;600;1;0|Sno;A/c No;900;0;0|Name;Name;3400;0;0|Op_Dt;Opened;1200;0;0|Address;Address;3600;0;0"},
    {"optSavingR3", "Saving Accounts Closed Between Dates", "Saving Accounts Closed From ^~^From^~^ To ^~^To", "Sno,",
     "MySrNo=0;Sr.No;600;1;0|Sno;A/c No;900;0;0|Name;Name;3400;0;0|Op_Dt;Opened;1200;0;0|cl_Dt;Closed;1200;0;0"},
    {"optSavingR4_1", "Saving Receipts Day wise", "Saving Receipts From ^~^From^~^ To ^~^To", "TranDate,Rec_No,",
     "TranDate;Date;1200;0;0|Rec_No;Rec.No;900;1;0|AcNo;A/c No;900;0;0|Name;Name;3400;0;0|TranType;Type;700;0;0|"
     "Amount;Amount;1400;1;1"},
    {"optSavingR4_2", "Saving Payments Day wise", "Saving Payments From ^~^From^~^ To ^~^To", "TranDate,Rec_No,",
     "TranDate;Date;1200;0;0|Rec_No;Rec.No;900;1;0|AcNo;A/c No;900;0;0|Name;Name;3400;0;0|TranType;Type;700;0;0|"
     "Amount;Amount;1400;1;1"},
    {"optSavingR5", "Saving Balance as on Date", "Saving Balance as on ^~^From", "SNO,",
     "MySrNo=0;Sr.No;600;1;0|SNO;A/c No;900;0;0|NAME;Name;3600;0;0|OP_DT;Opened;1200;0;0|Balance;Balance;1500;1;1"},
    {"optSavingR8", "Saving Transactions of a Day", "Saving Transactions of ^~^From", "Rec_No,",
     "Rec_No;Rec.No;900;1;0|acno;A/c No;900;0;0|name;Name;3400;0;0|trantype;Type;700;0;0|cr_amt;Credit;1400;1;1|"
     "dr_amt;Debit;1400;1;1"},
    {"optCompulsorySavingR2", "Compulsory Saving Accounts Opened", "Accounts Opened From ^~^From^~^ To ^~^To", "csno,",
     "MySrNo=0;Sr.No;600;1;0|csno;A/c No;900;0;0|Memno;Mem.No;900;0;0|MName;Name;3400;0;0|Op_Dt;Opened;1200;0;0|"
     "Amount;Received;1400;1;1"},
    {"optCompulsorySavingR3", "Compulsory Saving Accounts Closed", "Accounts Closed From ^~^From^~^ To ^~^To", "csno,",
     "csno;A/c No;900;0;0|MemNo;Mem.No;900;0;0|MName;Name;3000;0;0|Op_Dt;Opened;1200;0;0|cl_dt;Closed;1200;0;0|"
     "CSBal;Balance;1300;1;1|CSInt;Interest;1200;1;1|CSPaid;Paid;1300;1;1"},
    {"optCompulsorySavingR5", "Compulsory Saving Balance as on Date", "Compulsory Saving Balance as on ^~^From",
     "CsNo,",
     "MySrNo=0;Sr.No;600;1;0|CsNo;A/c No;900;0;0|MemNo;Mem.No;900;0;0|Name;Name;3400;0;0|Op_Dt;Opened;1200;0;0|"
     "Balance;Balance;1500;1;1"},
    {"optOMSavingR4_1", "Special Saving Receipts Day wise", "Special Saving Receipts From ^~^From^~^ To ^~^To",
     "TranDate,AcNo,",
     "TranDate;Date;1200;0;0|AcNo;A/c No;900;0;0|Name;Name;3400;0;0|TranType;Type;700;0;0|Amount;Amount;1400;1;1"},
    {"optOMSavingR4_2", "Special Saving Payments Day wise", "Special Saving Payments From ^~^From^~^ To ^~^To",
     "TranDate,AcNo,",
     "TranDate;Date;1200;0;0|AcNo;A/c No;900;0;0|Name;Name;3400;0;0|TranType;Type;700;0;0|Amount;Amount;1400;1;1"},
    {"optOMSavingR5", "Special Saving Balance as on Date", "Special Saving Balance as on ^~^From", "SNO,",
     "MySrNo=0;Sr.No;600;1;0|SNO;A/c No;900;0;0|NAME;Name;3600;0;0|OP_DT;Opened;1200;0;0|Balance;Balance;1500;1;1"},
    {"optDSavingR5", "Dividend Saving Balance as on Date", "Dividend Saving Balance as on ^~^From", "SNO,",
     "MySrNo=0;Sr.No;600;1;0|SNO;A/c No;900;0;0|NAME;Name;3600;0;0|OP_DT;Opened;1200;0;0|Balance;Balance;1500;1;1"},
    // Fixed deposits.
    {"optFixDepositR2", "Fixed Deposits Opened Between Dates", "Fixed Deposits From ^~^From^~^ To ^~^To", "fdrno,",
     "fdrno;F.D.R.No;900;0;0|acno;Holder;800;0;0|name;Name;2800;0;0|scheme;Scheme;1200;0;0|fd_date;Date;1200;0;0|"
     "matu_date;Maturity;1200;0;0|Period;Period;800;0;0|New;New;1300;1;1|Renew;Renewed;1300;1;1"},
    {"optFixDepositR3", "Fixed Deposits Closed Between Dates", "Fixed Deposits Closed From ^~^From^~^ To ^~^To",
     "FdrNo,",
     "FdrNo;F.D.R.No;900;0;0|AcNo;Holder;800;0;0|Name;Name;2800;0;0|Scheme;Scheme;1200;0;0|FD_Date;Date;1200;0;0|"
     "Cl_dt;Closed;1200;0;0|FD_Amt;Amount;1300;1;1|Matu_Amt;Maturity Amt.;1300;1;1"},
    {"optFixDepositR5", "Fixed Deposit Balance as on Date", "Fixed Deposit Balance as on ^~^From", "FDRNo,",
     "MySrNo=0;Sr.No;600;1;0|FDRNo;F.D.R.No;900;0;0|ACNO;Holder;800;0;0|Name;Name;3000;0;0|scheme;Scheme;1200;0;0|"
     "fd_Date;Date;1200;0;0|Balance;Balance;1500;1;1"},
    {"optFixDepositR5_1", "Fixed Deposit Receipts Day wise", "Fixed Deposit Receipts From ^~^From^~^ To ^~^To",
     "TranDate,Rec_No,",
     "TranDate;Date;1200;0;0|Rec_No;Rec.No;900;1;0|AcNo;F.D.R.No;900;0;0|Name;Name;3400;0;0|TranType;Type;700;0;0|"
     "Amount;Amount;1400;1;1"},
    {"optFixDepositR5_2", "Fixed Deposit Payments Day wise", "Fixed Deposit Payments From ^~^From^~^ To ^~^To",
     "TranDate,Rec_No,",
     "TranDate;Date;1200;0;0|Rec_No;Rec.No;900;1;0|AcNo;F.D.R.No;900;0;0|Name;Name;3400;0;0|TranType;Type;700;0;0|"
     "Amount;Amount;1400;1;1"},
    {"optFixDepositR8", "Matured Fixed Deposits", "Fixed Deposits Matured by ^~^From", "matu_date,fdrno,",
     "fdrno;F.D.R.No;900;0;0|acno;Holder;800;0;0|name;Name;2800;0;0|scheme;Scheme;1100;0;0|fd_date;Date;1200;0;0|"
     "matu_date;Maturity;1200;0;0|fd_amt;Amount;1300;1;1|Amount1;Balance;1300;1;1|Amount;Maturity Amt.;1300;1;1"},
    // Daily and monthly deposits.
    {"optPigmiR2", "Daily Deposit Accounts Opened", "Daily Deposit Accounts Opened From ^~^From^~^ To ^~^To", "Num,",
     "MySrNo=0;Sr.No;600;1;0|Num;A/c No;900;0;0|Ano;Agent;700;0;0|Name;Name;3200;0;0|Op_Dt;Opened;1200;0;0|"
     "DailyAmt;Daily Amt.;1200;1;1|Balance;Balance;1400;1;1"},
    {"optPigmiR3", "Daily Deposit Accounts Closed", "Daily Deposit Accounts Closed From ^~^From^~^ To ^~^To", "Num,",
     "MySrNo=0;Sr.No;600;1;0|Num;A/c No;900;0;0|Ano;Agent;700;0;0|Name;Name;3200;0;0|Op_Dt;Opened;1200;0;0|"
     "Cl_Dt;Closed;1200;0;0|Amount;Deposited;1400;1;1"},
    {"optPigmiR4", "Daily Deposit Withdrawals", "Daily Deposit Withdrawals From ^~^From^~^ To ^~^To", "trandate,num,",
     "trandate;Date;1200;0;0|num;A/c No;900;0;0|name;Name;3600;0;0|dr_amt;Withdrawn;1400;1;1"},
    {"optPigmiR5", "Daily Deposit Balance as on Date", "Daily Deposit Balance as on ^~^From", "Num,",
     "MySrNo=0;Sr.No;600;1;0|Num;A/c No;900;0;0|NAME;Name;3600;0;0|OP_DT;Opened;1200;0;0|Balance;Balance;1500;1;1"},
    // Shared with the agents' collection printout: the columns both have.
    {"optPigmiR8", "Agent wise Collection", "Agent wise Collection of ^~^From", "ano,",
     "ano;Agent;900;0;0|AName;Agent Name;3600;0;0|Amount;Collection;1500;1;1"},
    {"optPigmiR12", "Accounts a Year Old", "Accounts Opened a Year before ^~^From", "num,",
     "num;A/c No;900;0;0|name;Name;3600;0;0|Amount;Balance;1500;1;1"},
    {"optPigmiMR2", "Monthly Deposit Accounts Opened", "Monthly Deposit Accounts Opened From ^~^From^~^ To ^~^To",
     "Num,",
     "MySrNo=0;Sr.No;600;1;0|Num;A/c No;900;0;0|Ano;Agent;700;0;0|MemNo;Mem.No;900;0;0|Name;Name;3000;0;0|"
     "Op_Dt;Opened;1200;0;0|MonthlyAmt;Monthly Amt.;1300;1;1"},
    {"optPigmiMR3", "Monthly Deposit Accounts Closed", "Monthly Deposit Accounts Closed From ^~^From^~^ To ^~^To",
     "Num,",
     "MySrNo=0;Sr.No;600;1;0|Num;A/c No;900;0;0|Ano;Agent;700;0;0|Name;Name;3000;0;0|Op_Dt;Opened;1200;0;0|"
     "Cl_Dt;Closed;1200;0;0|Amount;Deposited;1400;1;1"},
    {"optMonthlyDepositR4_1", "Monthly Deposit Receipts of a Day", "Monthly Deposit Receipts of ^~^From",
     "rec_no,AcNo,",
     "rec_no;Rec.No;900;1;0|AcNo;A/c No;900;0;0|Name;Name;3200;0;0|Ano;Agent;700;0;0|TranType;Type;700;0;0|"
     "Amount;Amount;1400;1;1"},
    {"optMonthlyDepositR4_2", "Monthly Deposit Payments of a Day", "Monthly Deposit Payments of ^~^From",
     "rec_no,AcNo,",
     "rec_no;Rec.No;900;1;0|AcNo;A/c No;900;0;0|Name;Name;3200;0;0|Ano;Agent;700;0;0|TranType;Type;700;0;0|"
     "Amount;Amount;1400;1;1"},
    {"optMonthlyDepositR5", "Monthly Deposit Balance as on Date", "Monthly Deposit Balance as on ^~^From", "Num,",
     "MySrNo=0;Sr.No;600;1;0|Num;A/c No;900;0;0|MemNo;Mem.No;900;0;0|Name;Name;3200;0;0|Op_Dt;Opened;1200;0;0|"
     "Balance;Balance;1500;1;1"},
};

// The keys every report section shares.
const IniEntry kCommon[] = {
    {{}, QStringLiteral("FontName"), QStringLiteral("Arial")},
    {{}, QStringLiteral("FontSize"), QStringLiteral("9")},
    {{}, QStringLiteral("TitleSize"), QStringLiteral("12")},
    {{}, QStringLiteral("HowManyLine"), QStringLiteral("45")},
    {{}, QStringLiteral("FooterStyle"), QStringLiteral("1")},
    {{}, QStringLiteral("DevidrStyle"), QStringLiteral(".")},
    {{}, QStringLiteral("TopMargin"), QStringLiteral("720")},
    {{}, QStringLiteral("LeftMargin"), QStringLiteral("720")},
    {{}, QStringLiteral("BottomMargin"), QStringLiteral("720")},
};

} // namespace

QList<IniEntry> defaultReportSections()
{
    QList<IniEntry> entries;
    for (const SectionDef& d : kSections) {
        const QString section = QString::fromLatin1(d.section);
        entries.append({section, QStringLiteral("Title"), QString::fromLatin1(d.title)});
        const QString columns = QString::fromLatin1(d.columns);
        if (columns.isEmpty())
            continue;   // a section whose caption serves, or that another report fills
        QString fields, captions, widths, alignments, totals;
        for (const QString& column : columns.split(QLatin1Char('|'))) {
            const QStringList p = column.split(QLatin1Char(';'));
            fields += p.value(0) + QLatin1Char(',');
            captions += p.value(1) + QStringLiteral("^~^");
            widths += p.value(2) + QLatin1Char(',');
            alignments += p.value(3) + QLatin1Char(',');
            totals += p.value(4) + QLatin1Char(',');
        }
        entries.append({section, QStringLiteral("Fields"), fields});
        entries.append({section, QStringLiteral("Captions"), captions});
        entries.append({section, QStringLiteral("Width"), widths});
        entries.append({section, QStringLiteral("Alignment"), alignments});
        entries.append({section, QStringLiteral("Aggrigate"), totals});
        entries.append({section, QStringLiteral("Orderby"), QString::fromLatin1(d.orderBy)});
        entries.append({section, QStringLiteral("RptHeading"), QString::fromLatin1(d.heading)});
        for (const IniEntry& e : kCommon)
            entries.append({section, e.key, e.value});
    }
    // The kinds of account of the two sides of the K.C.C. statement.
    entries.append({QStringLiteral("optLoanR19"), QStringLiteral("Side1"), QStringLiteral("LOAN,")});
    entries.append({QStringLiteral("optLoanR19"), QStringLiteral("Side2"), QStringLiteral("LONI,")});
    return entries;
}

} // namespace kovira
