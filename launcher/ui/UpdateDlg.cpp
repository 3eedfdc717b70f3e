#include "launcher/ui/UpdateDlg.h"

#include "foundation/core/KCText.h"

#include <algorithm>
#include <climits>

namespace {

const KCDlgItem kItems[] = {
    {KC_IDOK, KCDlgKind::Button, u"Update installieren", 210, 122, 100, 14, KC_DS_DEFAULT},
    {KC_IDCANCEL, KCDlgKind::Button, u"Abbrechen", 7, 122, 100, 14},
    {UpdateDlg::ID_PROGRESS, KCDlgKind::Progress, u"", 7, 81, 303, 14},
    {UpdateDlg::ID_DESCRIPTION, KCDlgKind::Label, u"Static", 7, 7, 303, 31},
    {UpdateDlg::ID_INSTALLED, KCDlgKind::Label, u"4.5.1", 109, 56, 40, 10},
    {UpdateDlg::ID_INSTALLED_LABEL, KCDlgKind::Label, u"installierte Version:", 7, 56, 93, 9},
    {UpdateDlg::ID_OFFERED, KCDlgKind::Label, u"4.5.1", 109, 65, 40, 10},
    {UpdateDlg::ID_OFFERED_LABEL, KCDlgKind::Label, u"zu Verfügung steht Version:", 8, 65, 95, 9},
    {UpdateDlg::ID_DOWNLOAD, KCDlgKind::Button, u"Update herunterladen", 210, 103, 100, 14, KC_DS_DEFAULT},
    {UpdateDlg::ID_STATUS, KCDlgKind::Label, u"Static", 7, 46, 303, 8},
};

std::u16string U(const std::string& utf8)
{
    return KCFromUtf8(utf8);
}

}  // namespace

UpdateDlg::UpdateDlg(KCUpdateOffer& offer) : KCDialog(u"Dialog", 317, 143, kItems), m_offer(offer) {}

bool UpdateDlg::OnInitDialog()
{
    m_offer.OnInitDialog();
    const KCUpdateTexts& t = m_offer.Texts();
    SetCaption(U(t.caption));
    SetItemText(ID_DOWNLOAD, U(t.download));
    SetItemText(KC_IDOK, U(t.install));
    SetItemText(KC_IDCANCEL, U(t.later));
    SetItemText(ID_DESCRIPTION, U(m_offer.Description()));
    SetItemText(ID_INSTALLED_LABEL, U(KC_UPDATE_INSTALLED_LABEL));
    SetItemText(ID_OFFERED_LABEL, U(KC_UPDATE_OFFERED_LABEL));
    EnableItem(KC_IDOK, false);
    SetItemText(ID_STATUS, u"");
    SetItemText(ID_INSTALLED, U(m_offer.Data().installed));
    SetItemText(ID_OFFERED, U(m_offer.Data().offered));
    BindClick(ID_DOWNLOAD, [this] { OnDownload(); });
    return true;
}

void UpdateDlg::OnDownload()
{
    KCUpdateOffer::Progress progress;
    progress.range = [this](std::int64_t length) {
        // without a length the bar has an empty range and stays empty
        SetProgressRange(ID_PROGRESS, static_cast<int>(std::clamp<std::int64_t>(length, 0, INT_MAX)));
        SetProgressPos(ID_PROGRESS, 0);
    };
    progress.done = [this](std::uint64_t done) {
        if (GetProgressRange(ID_PROGRESS) > 0)
            SetProgressPos(ID_PROGRESS, static_cast<int>(std::min<std::uint64_t>(done, INT_MAX)));
    };
    if (m_offer.OnDownload(progress) != 0) {
        EndDialog(KC_IDCANCEL);
        return;
    }
    EnableItem(KC_IDOK, true);
    SetItemText(ID_DESCRIPTION, U(m_offer.Description()));
}

void UpdateDlg::OnOK()
{
    m_offer.OnOK();
    if (m_offer.EndsLauncher()) {
        EndDialog(KC_IDOK);
        return;
    }
    // the setup did not verify: it is gone, the dialog stays
    EnableItem(KC_IDOK, m_offer.InstallEnabled());
}

void UpdateDlg::OnCancel()
{
    m_offer.OnCancel();
    EndDialog(KC_IDCANCEL);
}
