#pragma once
// "Giif - dane osoby prawnej": the firm behind a reportable transaction and
// the person who represents it. Its adapter holds the subject being edited.

#include "src/giif/TGiifPrawna.h"
#include "src/giif/ui/GiifPersonForm.h"

namespace wx::giif {

class TGiifPrawnaForm;

class TGiifPrawnaFormAdapter {
public:
    explicit TGiifPrawnaFormAdapter(TGiifPrawnaForm &form);

    void LoadSubject(const TGiifPrawna &subject);
    void CopySubjectTo(TGiifPrawna &subject) const;
    bool Save();
    const TGiifPrawna &Subject() const { return m_subject; }

private:
    TGiifPrawnaForm &m_form;
    TGiifPrawna m_subject;
};

class TGiifPrawnaForm : public GiifPersonForm {
    Q_OBJECT
public:
    explicit TGiifPrawnaForm(core::IDatabase &database, QWidget *parent = nullptr);

    TGiifPrawnaFormAdapter &Adapter() { return m_adapter; }

protected:
    void Save() override;
    void Search() override;

private:
    friend class TGiifPrawnaFormAdapter;
    TGiifPrawnaFormAdapter m_adapter;
};

} // namespace wx::giif
