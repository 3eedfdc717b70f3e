/*
 * Runs the update offer dialog: the item table lays out the controls, the offer supplies their
 * texts, and a download runs on a worker thread. The worker stores the length and byte count in
 * atomics and hands every control change to the window thread through CallAfter. Its end reaches
 * DownloadFinished, which joins the thread and passes the result to the offer. OK and Cancel are
 * refused or deferred while a download runs, and the destructor raises the abort flag and joins
 * before the members go.
 */
#include "launcher/ui/UpdateDlg.h"

#include "foundation/core/KCText.h"
#include "launcher/KCUpdateMessages.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace {

// Each row holds id, kind, text, position, size and an optional style. OnInitDialog sets every
// label and button text here again.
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

UpdateDlg::~UpdateDlg()
{
    // The abort flag goes up before the join, so a download that checks progress.cancelled can see
    // it. A std::thread destroyed while still joinable would end the program.
    m_abort = true;
    Join();
}

void UpdateDlg::Join()
{
    if (m_worker.joinable())
        m_worker.join();
}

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
    // Install stays off until a finished download lets the offer enable it.
    EnableItem(KC_IDOK, false);
    SetItemText(ID_STATUS, u"");
    SetItemText(ID_INSTALLED, U(m_offer.Data().installed));
    SetItemText(ID_OFFERED, U(m_offer.Data().offered));
    BindClick(ID_DOWNLOAD, [this] { OnDownload(); });
    return true;
}

void UpdateDlg::ShowStatus()
{
    SetItemText(ID_STATUS, U(m_offer.Status()));
    SetItemText(ID_DESCRIPTION, U(m_offer.Description()));
}

void UpdateDlg::OnDownload()
{
    if (Downloading())
        return;
    // Reaps a worker that has ended, so the assignment to m_worker below never replaces a joinable
    // thread, which would end the program.
    Join();
    m_finished = false;
    m_abort = false;
    m_range = -2;
    m_done = 0;
    EnableItem(ID_DOWNLOAD, false);
    EnableItem(KC_IDOK, false);
    // A zero range keeps the bar empty until the length is reported.
    SetProgressRange(ID_PROGRESS, 0);
    SetProgressPos(ID_PROGRESS, 0);
    SetItemText(ID_STATUS, u"Das Update wird heruntergeladen …");
    // The worker only stores what it saw; the window picks it up through the event loop.
    KCUpdateOffer::Progress progress;
    progress.range = [this](std::int64_t length) {
        m_range = length;
        // The queued call reads m_range when it runs, so it uses the latest length, clamped to the
        // int range of the bar.
        CallAfter([this] {
            // without a length the bar has an empty range and stays empty
            SetProgressRange(ID_PROGRESS, static_cast<int>(std::clamp<std::int64_t>(m_range.load(), 0, INT_MAX)));
            SetProgressPos(ID_PROGRESS, 0);
        });
    };
    progress.done = [this](std::uint64_t done) {
        const std::uint64_t before = m_done.exchange(done);
        // about a hundred updates of the bar, not one per block
        const std::int64_t range = m_range.load();
        // Example: a range of 1,000,000 gives a step of 10,000, so the bar moves only when done
        // crosses a multiple of it, about 100 times. An unknown or tiny length (-2, 0 or at most
        // 100) uses steps of 4096 bytes.
        const std::uint64_t step = range > 100 ? static_cast<std::uint64_t>(range / 100) : 4096;
        if (done / step != before / step)
            CallAfter([this] {
                if (GetProgressRange(ID_PROGRESS) > 0)
                    SetProgressPos(ID_PROGRESS, static_cast<int>(std::min<std::uint64_t>(m_done.load(), INT_MAX)));
            });
    };
    progress.cancelled = [this] { return m_abort.load(); };
    // progress is copied into the thread's lambda, so its callbacks outlive this function's local.
    m_worker = std::thread([this, progress] {
        const int result = m_offer.DownloadWork(progress);
        CallAfter([this, result] { DownloadFinished(result); });
    });
}

void UpdateDlg::DownloadFinished(int result)
{
    // Set before the join so that Downloading() reports false. The worker has already queued this
    // call, so the join only waits for its thread to return.
    m_finished = true;
    Join();
    // Shows the final count, which a skipped step update may not have drawn.
    if (GetProgressRange(ID_PROGRESS) > 0)
        SetProgressPos(ID_PROGRESS, static_cast<int>(std::min<std::uint64_t>(m_done.load(), INT_MAX)));
    m_offer.DownloadDone(result);
    // A cancel asked for during the download closes the dialog now that the download has ended.
    if (m_close_when_done) {
        m_offer.OnCancel();
        EndDialog(KC_IDCANCEL);
        return;
    }
    EnableItem(ID_DOWNLOAD, result != 0);
    EnableItem(KC_IDOK, m_offer.InstallEnabled());
    ShowStatus();
}

void UpdateDlg::OnOK()
{
    if (Downloading())
        return;
    // A positive result from the offer is written to stderr with its last error.
    if (m_offer.OnOK() > 0)
        std::fprintf(stderr, "kalvorn-start: %s\n", m_offer.LastError().c_str());
    if (m_offer.EndsLauncher()) {
        EndDialog(KC_IDOK);
        return;
    }
    // the setup did not verify (it is gone) or could not be started: the dialog stays and says why
    EnableItem(KC_IDOK, m_offer.InstallEnabled());
    EnableItem(ID_DOWNLOAD, true);
    ShowStatus();
}

void UpdateDlg::OnCancel()
{
    // A running download is not cut off here. DownloadFinished closes the dialog once the worker
    // has returned.
    if (Downloading()) {
        // the download ends first; the dialog closes when it has
        m_abort = true;
        m_close_when_done = true;
        EnableItem(KC_IDCANCEL, false);
        SetItemText(ID_STATUS, U(KC_MSG_CANCELLED));
        return;
    }
    m_offer.OnCancel();
    EndDialog(KC_IDCANCEL);
}
