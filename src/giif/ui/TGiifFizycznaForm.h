#pragma once
// "Rejestracja podmiotu - osoba fizyczna": the natural person behind a
// reportable transaction, with the firm the person may act for ("Podaj dane
// firmy" enables the firm's fields; untagged, they are not kept). Its adapter
// holds the subject being edited.

#include "src/giif/TGiifFizyczna.h"
#include "src/giif/ui/GiifPersonForm.h"

class QCheckBox;

namespace wx::giif {

class TGiifFizycznaForm;

class TGiifFizycznaFormAdapter {
public:
    explicit TGiifFizycznaFormAdapter(TGiifFizycznaForm &form);

    // Copies the person into its own subject and shows it.
    void LoadSubject(const TGiifFizyczna &subject);
    void CopySubjectTo(TGiifFizyczna &subject) const;
    // The controls into the subject, checked; true when valid.
    bool Save(const QDate &today);
    const TGiifFizyczna &Subject() const { return m_subject; }

private:
    TGiifFizycznaForm &m_form;
    TGiifFizyczna m_subject;
};

class TGiifFizycznaForm : public GiifPersonForm {
    Q_OBJECT
public:
    explicit TGiifFizycznaForm(core::IDatabase &database, QWidget *parent = nullptr);

    TGiifFizycznaFormAdapter &Adapter() { return m_adapter; }
    QCheckBox *cbDaneFirmy() const { return m_cbDaneFirmy; }

protected:
    void Save() override;
    void Search() override;

private:
    friend class TGiifFizycznaFormAdapter;
    void enableFirm(bool on);

    QCheckBox *m_cbDaneFirmy;
    QList<QWidget *> m_firmFields;
    TGiifFizycznaFormAdapter m_adapter;
};

} // namespace wx::giif
