#pragma once
// The shared data module: the non-visual toolbox the windows have in common.
//  - editor items, fixed lookup lists and memory tables shared by the grids;
//  - the named grid styles and the editor styles (the default one follows the
//    edit font size setting);
//  - the currency flag pictures of "flags.ini";
//  - PLN cash, currency stock and bank account balances, read through the data
//    classes of the cash books;
//  - the binding of the logged-in cashier to this desk's working day, the quick
//    change of cashier, the single-desk test and the refresh of the cash window.
//
// One instance, made at start-up right after the connection data module and kept
// until the end. It finds the services it calls (rights, cash window) in the hub
// at the time of each call. Main thread only.

#include "lib/base/Money.h"
#include "platform/db/RowSet.h"
#include "src/data/TSrodkiDb.h"
#include "src/data/TStanyDb.h"
#include "src/datamod/CellStyle.h"
#include "src/datamod/EditorItem.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace wx::db {
class Transaction;
}

namespace wx::core {
class IDatabase;
class ISqlDataHelper;
class TAppCenter;
class TAppParams;
} // namespace wx::core

namespace wx::datamod {

// What the office holds of a currency on its bank accounts.
struct AccountBalance {
    Money saldo;     // quantity
    Money saldoWart; // PLN value
};

class TDM : public QObject {
    Q_OBJECT

public:
    // Asks for the password of the cashier named; nothing when the question is
    // cancelled.
    using PasswordPrompt = std::function<std::optional<QString>(const QString &cashierName)>;

    // Reads the flag pictures of `flagsFile` ("flags.ini" in the support folder)
    // and follows the edit font size setting from now on.
    TDM(core::TAppCenter &hub, core::IDatabase &database, core::TAppParams &params, const QString &flagsFile,
        QObject *parent = nullptr);
    ~TDM() override;

    // Named grid styles; fixed for the run.
    static const CellStyle &styDeleted();
    static const CellStyle &styLokalna();
    static const CellStyle &styImage();
    static const CellStyle &styNonAvailable();
    static const CellStyle &styBilon();

    // Editor styles. The default one's font size is setting 117.
    const CellStyle &StyleReadOnly() const { return m_styleReadOnly; }
    const CellStyle &styleDisabled() const { return m_styleDisabled; }
    const CellStyle &styleBigLabel() const { return m_styleBigLabel; }
    const CellStyle &styleDefault() const { return m_styleDefault; }

    // Editor items, by the names the windows use.
    const EditorItem &Kwota() const { return m_kwota; }
    const EditorItem &Kurs() const { return m_kurs; }
    const EditorItem &EditRepositoryDateItem1() const { return m_dateItem; }
    const EditorItem &rpiDate1() const { return m_rpiDate1; }
    const EditorItem &riWalutyBILON() const { return m_riWalutyBilon; }
    const EditorItem &ribxGoldOrCurrency() const { return m_goldOrCurrency; }
    const EditorItem &rpiRodzajeIkona() const { return m_rodzajeIkona; }
    const EditorItem &rpiNBOP() const { return m_nbop; }
    const EditorItem &rpiGiifImages() const { return m_giifImages; }
    const EditorItem &rpiTransBank() const { return m_transBank; }
    const EditorItem &rpiFiscal() const { return m_fiscal; }
    const EditorItem &lkRodzajKPKW() const { return m_lkRodzajKpKw; }
    const EditorItem &rpiRodzajTrans() const { return m_rodzajTrans; }
    const EditorItem &rpiGrupyPLN() const { return m_grupyPln; }
    const EditorItem &rpiRodzajKonto() const { return m_rodzajKonto; }
    const EditorItem &rlbxCashier() const { return m_cashier; }

    // Fixed lookup lists ("Id", "Text").
    const db::RowSet &memRodzaj() const { return m_memRodzaj; }
    const db::RowSet &memRodzajTrans() const { return m_memRodzajTrans; }
    const db::RowSet &memGrupyPLN() const { return m_memGrupyPln; }
    const db::RowSet &memRodzajKonto() const { return m_memRodzajKonto; }
    const db::RowSet &memStatusGiif() const { return m_memStatusGiif; }
    const db::RowSet &memBank() const { return m_memBank; }

    // Memory tables that their windows fill: the fiscal printer's VAT rates (Id,
    // Wartosc, Uwaga, Aktywna) and the cashiers (IDKASJERA, NAZWA).
    db::RowSet &mdVat() { return m_mdVat; }
    db::RowSet &mdCashiers() { return m_mdCashiers; }
    // The rows of the cash reports (CashReportTable.h); filled by the report
    // that runs and kept until the next one.
    db::RowSet &RapKasowy() { return m_rapKasowy; }
    // The PZ-KAN report's rows (PzkanTable.h); filled by each run of the report.
    db::RowSet &PZKAN() { return m_pzkan; }

    // Flag pictures and their "key=index" map.
    const QList<QImage> &imgFlags() const { return m_imgFlags; }
    const QStringList &FlagMap() const { return m_flagMap; }
    // The picture index of a currency's flag (see GetFlagIndex); -1 for none.
    int FlagIndex(const QString &currency, const QString &goldFlag) const;
    // The flag picture itself; a null image for none.
    QImage FlagImage(const QString &currency, const QString &goldFlag) const;

    // PLN cash on the working date, or on the date: this desk's when asked, else
    // the whole office's.
    Money GetPlnCash(bool deskOnly);
    Money GetPlnCashOn(bool deskOnly, const QDate &date);
    // The office's stock of the currency on the date.
    Money GetCurrencyStock(const QString &currency, const QDate &date);
    // This desk's stock of the currency on the date, or on the working date.
    Money GetDeskCurrencyStock(const QString &currency, const QDate &date);
    Money GetDeskCurrencyStockToday(const QString &currency);
    // The currency on the office's bank accounts on the date; zeros without a row.
    AccountBalance GetAccountBalance(const QString &currency, const QDate &date);

    // True when one workstation is registered. Asked once per run: a workstation
    // registering later does not change the answer.
    bool IsSingleDesk();

    // Binds the logged-in cashier to this desk's working day, or unbinds it.
    // Other days of the desk are left as they are.
    void AssignCashierToDesk(bool bind);

    // The quick change of cashier: the next active cashier by name after the
    // logged-in one (the first when the logged-in one is not among them, and the
    // first again after the last); never the administrator. While setting 114
    // asks for it, the chosen cashier's password is asked first and a wrong one
    // changes nothing. Moves the desk binding, the session's cashier and the
    // rights to them in one transaction. Returns whether the cashier changed.
    bool SwitchToNextCashier(const PasswordPrompt &askPassword);

    // The PLN cash the floating cash window shows, on the working date: this
    // desk's while cashier settlement (setting 68) is on, else the office's. One
    // figure for the window's one label, whoever asks for it.
    Money GetShownPlnCash();

    // With setting 12 on and the cash window present: shows it with the cash of
    // GetShownPlnCash.
    void RefreshCashDisplay();

private:
    void setUpEditorItems();
    void setEditFontSize(int pointSize);
    void assignCashier(db::Transaction &transaction, bool bind, int cashierId);
    bool passwordAccepted(int cashierId, const QString &name, const PasswordPrompt &askPassword);

    core::TAppCenter &m_hub;
    core::IDatabase &m_database;
    core::TAppParams &m_params;
    data::TSrodkiDb m_srodkiDb;
    data::TStanyDb m_stanyDb;
    std::unique_ptr<core::ISqlDataHelper> m_sql;
    int m_deskCount = -1; // -1 until asked

    QList<QImage> m_imgFlags;
    QStringList m_flagMap;

    CellStyle m_styleReadOnly;
    CellStyle m_styleDisabled;
    CellStyle m_styleBigLabel;
    CellStyle m_styleDefault;

    db::RowSet m_memRodzaj;
    db::RowSet m_memRodzajTrans;
    db::RowSet m_memGrupyPln;
    db::RowSet m_memRodzajKonto;
    db::RowSet m_memStatusGiif;
    db::RowSet m_memBank;
    db::RowSet m_mdVat;
    db::RowSet m_mdCashiers;
    db::RowSet m_rapKasowy;
    db::RowSet m_pzkan;

    EditorItem m_kwota;
    EditorItem m_kurs;
    EditorItem m_dateItem;
    EditorItem m_rpiDate1;
    EditorItem m_riWalutyBilon;
    EditorItem m_goldOrCurrency;
    EditorItem m_rodzajeIkona;
    EditorItem m_nbop;
    EditorItem m_giifImages;
    EditorItem m_transBank;
    EditorItem m_fiscal;
    EditorItem m_lkRodzajKpKw;
    EditorItem m_rodzajTrans;
    EditorItem m_grupyPln;
    EditorItem m_rodzajKonto;
    EditorItem m_cashier;
};

} // namespace wx::datamod
