#include "engine/UiBuilder.h"
#include "game/ads/addmanager.h"
#include "game/boot/loadmenu.h"
#include "game/scenes/BackKey.h"
#include "game/scenes/BuildList.h"
#include "game/scenes/SaveNotice.h"
#include "game/scenes/Style.h"
#include "game/state/GameConstants.h"

namespace ui = engine::ui;

// The boot screen: the game's name over a loading bar and its percentage.
void BuildBoot(engine::Scene& scene) {
    auto& screen = ui::Screen(scene, "loadmenu", Style::Night);
    auto& boot = screen.Add<loadmenu>();

    ui::Label(screen, "Title", {240, 190, 800, 140}, "KICKOFF", 120, Style::Accent);
    ui::Label(screen, "Tagline", {240, 330, 800, 50}, "Shoot. Score. Win the cup.", 34, Style::Ink);

    auto& track = ui::Panel(screen, "LoadingTrack", {240, 560, 800, 30}, Style::Track);
    boot.loadingBar = ui::Bar(track, "loadingBar", {0, 0, 800, 30}, Style::Accent);
    // The advert manager comes up with the game and stays for its whole run.
    scene.Root("addmanager").Add<addmanager>().interstitialInterval =
        static_cast<float>(GameConstants::interstitialIntervalS);
    // So does the back key, which knows what a press does on every screen.
    scene.Root("BackKey").Add<BackKey>();
    // So does the line that says when progress is not being saved. It draws above every screen,
    // at the top between the corner controls, and lets every press through; the icon it shrinks
    // to is a fingertip's size on a phone and shows the line again when pressed.
    auto& notice = scene.Root("SaveNotice").Add<SaveNotice>();
    auto& bar = ui::Panel(notice.Object(), "NoticeBar", {385, 6, 510, 104}, Style::Card).Hidden();
    notice.NoticeBar = bar;
    notice.NoticeText = ui::Label(bar, "NoticeText", {0, 0, 510, 104}, "", 26, Style::Accent);
    auto& icon =
        ui::PushButton(notice.Object(), "NoticeIcon", {588, 6, 104, 104}, "!", Style::Card);
    icon.OnClick(notice, &SaveNotice::ShowLineAgain);
    icon.Object().Hidden();
    notice.NoticeIcon = icon.Object();

    boot.Loadingpercent =
        ui::Label(screen, "Loadingpercent", {540, 600, 200, 50}, "0%", 32, Style::Ink);
}
