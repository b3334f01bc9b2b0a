#include "game/data/SceneCatalogue.h"
#include "game/data/Teams.h"
#include "game/menus/AnimateMMPlayers.h"
#include "game/menus/Exit.h"
#include "game/menus/MainMenu.h"
#include "game/menus/NamePanal.h"
#include "game/menus/NameShow.h"
#include "game/menus/Settings.h"
#include "game/menus/TaxtureSelection.h"
#include "game/scenes/BuildList.h"
#include "game/scenes/Common.h"
#include "game/scenes/CupOnArrival.h"
#include "game/scenes/HideOnStart.h"
#include "game/scenes/Style.h"
#include "game/scenes/TournamentPanels.h"
#include "game/tournament/ModeSelection.h"

namespace ui = engine::ui;

namespace {

// The profile card in the corner of the main menu: the stored name and gender, and the way to
// change them.
void ProfileCard(engine::GameObject& menu, engine::GameObject& namePanel) {
    // The name has the card's whole width, so that the longest the field takes fits on one line;
    // the gender and the way to change the profile sit below it.
    auto& card =
        ui::Picture(menu, "NameShow", ui::TopLeft({20, 16, 500, 200}), "panel", Style::Card)
            .Object();
    auto& show = card.Add<NameShow>();
    show.PlayerName = ui::Label(card, "PlayerName", {16, 12, 468, 48}, "", 24, Style::Ink);
    show.PlayerName->align = engine::Text::Align::Left;
    show.Genders = {
        ui::Label(card, "Genders0", {16, 88, 64, 64}, "\u2640", 48, Style::Accent).Object(),
        ui::Label(card, "Genders1", {16, 88, 64, 64}, "\u2642", 48, Style::Accent).Object(),
    };
    common::PanelButton(card, "Open.NamePanal", {96, 76, 320, 96}, "Edit profile", menu, namePanel,
                        Style::Quiet);
}

void Figures(engine::GameObject& menu) {
    int number = 0;
    // Running side by side between the columns; on the narrowest screens they run behind them.
    for (const auto& [name, rect] : {std::pair{"Figure0", ui::Top({520, 210, 180, 248})},
                                     std::pair{"Figure1", ui::Top({640, 190, 200, 275})}}) {
        auto& figure = common::Figure(menu, name, rect, common::KitMaterial(0), number++);
        figure.Add<AnimateMMPlayers>().sprites = common::KitTextures();
    }
    // Under the left figure, a button that dresses it in the champions' gold.
    auto& gold =
        ui::Picture(menu, "TaxtureSelection", ui::TopLeft({20, 232, 260, 96}), "", {0, 0, 0, 0})
            .Object();
    auto& selection = gold.Add<TaxtureSelection>();
    selection.body = menu.FindChild("Figure0")->Child(1);
    selection.Materials = common::KitMaterial(3);
    ui::PushButton(gold, "TaxtureSelection.TaxtureApply", {0, 0, 260, 96}, "Gold kit", Style::Quiet)
        .OnClick(selection, &TaxtureSelection::TaxtureApply);
}

engine::GameObject& SettingsPanel(engine::GameObject& screen, engine::GameObject& menu,
                                  engine::GameObject& music) {
    auto& card = common::Dialog(screen, "Settings", {390, 130, 500, 460}, "Settings");
    auto& panel = *card.Parent();
    auto& settings = panel.Add<Settings>();
    // Alive with the scene so the stored choices apply at once, out of sight until opened.
    panel.Add<HideOnStart>();
    settings.BGMusic = music;
    settings.MM = menu;
    auto& sound = ui::Switch(card, "SoundToggle", {80, 100, 340, 96}, "Sound");
    auto& tune = ui::Switch(card, "MusicToggle", {80, 212, 340, 96}, "Music");
    sound.OnValueChanged([&settings](bool on) { settings.SoundToggleChanged(on); });
    tune.OnValueChanged([&settings](bool on) { settings.MusicToggleChanged(on); });
    settings.SoundToggle = sound.Object();
    settings.MusicToggle = tune.Object();
    ui::PushButton(card, "Settings.ExitButtonPressed", {150, 332, 200, 96}, "Close")
        .OnClick(settings, &Settings::ExitButtonPressed);
    return panel;
}

engine::GameObject& ExitDialog(engine::GameObject& screen, engine::GameObject& menu) {
    auto& card = common::Dialog(screen, "Exit", {290, 110, 700, 500}, "Leave the game?");
    auto& panel = card.Parent()->Hidden();
    auto& exit = panel.Add<Exit>();
    exit.MM = menu;
    ui::PushButton(card, "Exit.Yes", {120, 92, 200, 96}, "Yes", Style::Stop)
        .OnClick(exit, &Exit::Yes);
    ui::PushButton(card, "Exit.No", {380, 92, 200, 96}, "No", Style::Go).OnClick(exit, &Exit::No);
    ui::Label(card, "MoreFun", {0, 220, 700, 50}, "Before you go, try our other games:", 28,
              Style::Muted);
    // Named after the games they open, as the menu's cross-promotions are.
    const char* games[] = {"Penalty Kings", "Street Cricket", "Basketball Stars"};
    for (int game = 1; game <= 3; ++game) {
        auto& button = ui::PushButton(card, "Exit.HotGames(" + std::to_string(game) + ")",
                                      {30 + static_cast<float>(game - 1) * 216, 300, 200, 150},
                                      games[game - 1], Style::Action);
        button.Object().Get<engine::Text>()->size = 24;
        button.OnClick(exit, &Exit::HotGames, game);
    }
    return panel;
}

engine::GameObject& ProfilePanel(engine::GameObject& screen, engine::GameObject& menu) {
    auto& card = common::Dialog(screen, "NamePanal", {340, 100, 600, 520}, "Your profile");
    auto& panel = card.Parent()->Hidden();
    auto& profile = panel.Add<NamePanal>();
    // Wide enough for the longest name the field takes, and for the prompt behind an empty one.
    profile.InputPlayerName = ui::TextEntry(card, "InputPlayerName", {35, 86, 530, 96},
                                            NamePanal::NameLimit, NamePanal::Prompt);
    ui::Label(card, "GenderTitle", {0, 192, 600, 40}, "I play as", 28, Style::Muted);
    profile.GenderB = {
        ui::PushButton(card, "NamePanal.MaleSelect", {60, 236, 220, 96}, "\u2642 Male")
            .OnClick(profile, &NamePanal::MaleSelect),
        ui::PushButton(card, "NamePanal.FeMaleSelect", {320, 236, 220, 96}, "\u2640 Female")
            .OnClick(profile, &NamePanal::FeMaleSelect),
    };
    // The one pressed last cannot be pressed again: it is the gender chosen.
    for (const auto& gender : profile.GenderB) gender->choice = true;
    // Saving starts the menu again, so that the card in the corner shows the new profile.
    ui::PushButton(card, "NamePanal.Namesave", {60, 352, 220, 96}, "Save", Style::Go)
        .OnClick(profile, &NamePanal::Namesave)
        .Then([&profile] { profile.Scenes().LoadScene(SceneCatalogue::Menus.index); });
    common::PanelButton(card, "Close.NamePanal", {320, 352, 220, 96}, "Close", panel, menu);
    return panel;
}

}  // namespace

// The main menu scene: the main menu with its profile card and running figures, and the panels
// that open over it: settings, the exit dialog and the profile.
void BuildMenus(engine::Scene& scene) {
    auto& screen = ui::Screen(scene, std::string(SceneCatalogue::Menus.name), Style::Pitch);
    common::ClickSound(screen);
    auto& music = ui::Sound(screen, "BGMusic", "music", true);
    music.Play();

    auto& menu = ui::Panel(screen, "MainMenu", ui::FullScreen);
    auto& mainMenu = menu.Add<MainMenu>();
    ui::Label(menu, "Title", ui::TopLeft({20, 344, 440, 130}), "KICKOFF", 80, Style::Accent);

    auto& settings = SettingsPanel(screen, menu, music.Object());
    auto& exit = ExitDialog(screen, menu);
    auto& profile = ProfilePanel(screen, menu);

    Figures(menu);
    ProfileCard(menu, profile);
    common::Coins(menu, ui::TopLeft({296, 232, 164, 96}));

    auto& play = TournamentPanels(screen, menu);
    // After a cup match the menu comes up with the cup open.
    auto& arrival = screen.AddChild("CupOnArrival").Add<CupOnArrival>();
    arrival.menu = menu;
    arrival.modes = *play.Get<ModeSelection>();
    ui::PushButton(menu, "MainMenu.Play", ui::TopRight({860, 124, 400, 96}), "PLAY", Style::Go)
        .OnClick(mainMenu, &MainMenu::Play)
        .Then(ui::Show(play));
    ui::PushButton(menu, "MainMenu.LoadNewMenu", ui::TopRight({860, 236, 400, 96}), "Mission map")
        .OnClick(mainMenu, &MainMenu::LoadNewMenu);
    common::Load(menu, ui::TopRight({860, 348, 192, 96}), "Levels", SceneCatalogue::Levels.name);
    common::Load(menu, ui::TopRight({1068, 348, 192, 96}), "Garage", SceneCatalogue::Garage.name);
    auto& shop = BallShopPanel(screen, menu);
    common::PanelButton(menu, "Open.BallSelection", ui::TopRight({860, 460, 400, 96}), "Ball shop",
                        menu, shop, Style::Action);

    ui::PushButton(menu, "MainMenu.ShowSettings", ui::TopRight({860, 12, 192, 96}), "Settings",
                   Style::Quiet)
        .OnClick(mainMenu, &MainMenu::ShowSettings)
        .Then(ui::Show(settings));
    common::PanelButton(menu, "Open.Exit", ui::TopRight({1068, 12, 192, 96}), "Quit", menu, exit,
                        Style::Quiet);

    const struct {
        const char* name;
        const char* label;
        void (MainMenu::*open)();
    } links[] = {
        {"MainMenu.Rate", "Rate us", &MainMenu::Rate},
        {"MainMenu.Privacy", "Privacy", &MainMenu::Privacy},
        {"MainMenu.MoreGames", "More games", &MainMenu::MoreGames},
        {"MainMenu.AdAnimal", "Animals", &MainMenu::AdAnimal},
        {"MainMenu.AdFreeFire", "Free Fire", &MainMenu::AdFreeFire},
        {"MainMenu.AdMonster", "Monsters", &MainMenu::AdMonster},
    };
    // A row along the bottom, in the middle; a label of two words takes two lines.
    float x = 180;
    for (const auto& link : links) {
        auto& button = ui::PushButton(menu, link.name, ui::Bottom({x, 610, 140, 96}), link.label,
                                      Style::Quiet);
        button.Object().Get<engine::Text>()->size = 24;
        button.OnClick(mainMenu, link.open);
        x += 156;
    }
}
