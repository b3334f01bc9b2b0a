// The web build in a real browser at a phone's size, through the real page: one player's road
// from the first visit to playing offline. The steps run in order and share the browser.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import {
  Fingers, aimAtGoal, centreOf, colourAt, launch, near, pagePoint, phonePage, rect, shots, site, sleep,
  report, startGame, startServer, tapButton, until,
} from './browser.mjs';
import { chromiumShare } from './engines.mjs';

// The game's colours (game/scenes/Style.h) that the checks look for.
const Go = [30, 150, 80];
const Pitch = [22, 92, 52];

const errors = [];
const warnings = [];
const figures = {};
let server, url, chromium, page;

function screenHas(line) {
  return (text) => text.split('\n').some((l) => l.trim().startsWith(line));
}
async function screen() {
  return page.evaluate(() => kickoff.screen());
}
async function textOf(name) {
  const line = (await screen()).split('\n').find((l) => l.trim().startsWith(`text ${name} `));
  return line ? JSON.parse(line.trim().slice(`text ${name} `.length)) : undefined;
}
// The page's share of its main thread that a screen may take while it rests.
const StillMenuShare = 0.05;
const PausedMatchShare = 0.02;
function rounded(measured) {
  return Object.fromEntries(Object.entries(measured).map(([k, v]) => [k, Number(v.toFixed(4))]));
}
function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((sorted.length * p) / 100))];
}

before(async () => {
  fs.mkdirSync(shots, { recursive: true });
  ({ server, url } = await startServer());
  chromium = await launch();
  page = await phonePage(chromium.browser, errors, warnings);
});

after(async () => {
  if (chromium) await chromium.close();
  if (server) server.close();
  const file = report('chromium', figures);
  console.log(`figures (also in ${file}):`, JSON.stringify(figures));
});

describe('Kickoff in a phone browser', () => {
  test('the download is small: .wasm, .js and data under 4 MB compressed', () => {
    let gzip = 0;
    let raw = 0;
    for (const file of ['kickoff.wasm', 'kickoff.js', 'kickoff.data', 'index.html', 'page.js']) {
      const bytes = fs.readFileSync(path.join(site, file));
      raw += bytes.length;
      gzip += zlib.gzipSync(bytes, { level: 9 }).length;
    }
    figures.downloadGzipBytes = gzip;
    figures.downloadRawBytes = raw;
    assert.ok(gzip < 4 * 1024 * 1024, `${gzip} bytes compressed`);
  });

  test('it installs on a home screen: manifest, icons of their sizes, the iPhone\'s tags', () => {
    const manifest = JSON.parse(fs.readFileSync(path.join(site, 'manifest.webmanifest'), 'utf8'));
    for (const field of ['id', 'lang', 'categories', 'start_url', 'display'])
      assert.ok(manifest[field], `the manifest names its ${field}`);
    const pngSize = (file) => {
      const bytes = fs.readFileSync(path.join(site, file));
      assert.equal(bytes.toString('latin1', 1, 4), 'PNG', `${file} is a PNG`);
      return `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}`;
    };
    for (const purpose of ['any', 'maskable']) {
      const icons = manifest.icons.filter((icon) => icon.purpose === purpose);
      assert.deepEqual(icons.map((icon) => icon.sizes).sort(), ['192x192', '512x512'], purpose);
      for (const icon of icons) assert.equal(pngSize(icon.src), icon.sizes, icon.src);
    }
    const html = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
    const touchIcon = html.match(/<link rel="apple-touch-icon" sizes="180x180" href="([^"]+)">/);
    assert.ok(touchIcon, 'a 180 px apple-touch-icon');
    assert.equal(pngSize(touchIcon[1]), '180x180');
    for (const tag of ['apple-mobile-web-app-capable', 'apple-mobile-web-app-title',
      'apple-mobile-web-app-status-bar-style'])
      assert.ok(html.includes(`<meta name="${tag}"`), tag);
  });

  test('it boots to the main menu, drawn on the canvas', async () => {
    const asked = Date.now();
    await startGame(page, url, { shot: 'start-screen.png' });
    figures.navigationToMenuMs = Date.now() - asked;
    figures.navigationToFirstFrameMs = Math.round(await page.evaluate(() => kickoff.firstFrameAt()));
    assert.equal(await page.evaluate(() => kickoff.scene()), 'Menus');
    await page.screenshot({ path: path.join(shots, 'main-menu.png') });

    // The canvas shows it: the green PLAY button where the game put it, on the pitch green.
    const play = await rect(page, 'MainMenu.Play');
    const onButton = await colourAt(page, await pagePoint(page, play.x + 12, play.y + play.h / 2));
    assert.ok(near(onButton, Go), `PLAY button drawn as ${onButton}`);
    const onPitch = await colourAt(page, await pagePoint(page, play.x - 40, play.y + play.h / 2));
    assert.ok(near(onPitch, Pitch), `pitch drawn as ${onPitch}`);
    // Sharp at the phone's pixel ratio: the canvas has three device pixels to a CSS pixel.
    const size = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { w: c.width, h: c.height, cw: c.clientWidth, ch: c.clientHeight };
    });
    assert.deepEqual([size.w, size.h], [size.cw * 3, size.ch * 3]);
  });

  test('a still menu rests while its music plays on, and a hidden page takes no frames', async () => {
    await sleep(1000);
    const sound = await page.evaluate(() => kickoff.audio());
    const started = Date.now();
    const still = await chromiumShare(page, 3000);
    const soundAfter = await page.evaluate(() => kickoff.audio());
    figures.stillMenu = rounded(still);
    assert.ok(still.share < StillMenuShare,
      `the still menu keeps the main thread ${(still.share * 100).toFixed(1)}% busy`);
    // The worklet plays the game's blocks in step with the clock while the frame loop rests,
    // without gaps: each block is mixed when the worklet asks, not in a frame.
    assert.equal(sound.output, 'worklet');
    assert.equal(sound.state, 'running');
    const seconds = (Date.now() - started) / 1000;
    const rate = (soundAfter.played - sound.played) / seconds;
    figures.stillMenu.soundFramesPerSecond = Math.round(rate);
    figures.stillMenu.soundFramesStarved = soundAfter.starved - sound.starved;
    assert.ok(rate > 0.9 * 48000, `${Math.round(rate)} frames of sound a second`);
    assert.ok(soundAfter.starved - sound.starved <= 1024,
      `${soundAfter.starved - sound.starved} frames played silent for want of a block`);
    const cover = await chromium.browser.newPage();
    await cover.bringToFront();
    await until(page, () => document.visibilityState === 'hidden', 'the page hidden', 5000);
    const first = await page.evaluate(() => kickoff.frames().count);
    await sleep(2000);
    figures.hiddenPageFrames = (await page.evaluate(() => kickoff.frames().count)) - first;
    await cover.close();
    await page.bringToFront();
    await until(page, () => document.visibilityState === 'visible', 'the page shown', 5000);
    assert.equal(figures.hiddenPageFrames, 0, 'frames while hidden');
    // Shown again, it plays on.
    const shown = await page.evaluate(() => kickoff.frames().count);
    await until(page, (n) => kickoff.frames().count > n, 'frames again', 5000, shown);
  });

  test('the music reaches the worklet, and its switch silences it', async () => {
    // The menu's music, mixed by the game, is what the worklet plays; switched off, it plays
    // silence, and switched on again the music comes back.
    await until(page, () => kickoff.audio().recent > 0.05, 'the music in the worklet', 5000);
    await tapButton(page, 'MainMenu.ShowSettings');
    await until(page, () => kickoff.screen().includes('MusicToggle'), 'the settings');
    await tapButton(page, 'MusicToggle');
    await until(page, () => kickoff.pref('isMusicOn') === '0', 'the music switched off', 5000);
    await until(page, () => kickoff.audio().recent === 0, 'silence in the worklet', 5000);
    await tapButton(page, 'MusicToggle');
    await until(page, () => kickoff.audio().recent > 0.05, 'the music again', 5000);
    await page.evaluate(() => history.back());
    await until(page, () => kickoff.screen().includes('button MainMenu.Play') &&
      !kickoff.screen().includes('MusicToggle'), 'the main menu');
    assert.equal(await page.evaluate(() => kickoff.pref('isMusicOn')), '1');
  });

  test('a tap on PLAY opens the mode panel, and the back gesture closes it', async () => {
    await tapButton(page, 'MainMenu.Play');
    await until(page, () => kickoff.screen().includes('panel ModeSelection'), 'the mode panel');
    await page.evaluate(() => history.back());
    await until(page, () => !kickoff.screen().includes('panel ModeSelection'), 'the panel to close');
    assert.ok(screenHas('button MainMenu.Play')(await screen()), 'back on the main menu');
    // The page keeps its entry for the next press: back again opens the exit dialog.
    await page.evaluate(() => history.back());
    await until(page, () => kickoff.screen().includes('panel Exit'), 'the exit dialog');
    await page.evaluate(() => history.back());
    await until(page, () => !kickoff.screen().includes('panel Exit'), 'the exit dialog to close');
  });

  test('a tap on the name field opens the phone\'s keyboard, and Enter ends the typing', async () => {
    await tapButton(page, 'Open.NamePanal');
    await until(page, () => kickoff.screen().includes('input InputPlayerName'), 'the profile');
    // The text box has the focus at once, within the touch, as a phone needs to show its
    // keyboard; the game then types into its own field.
    await tapButton(page, 'InputPlayerName');
    assert.ok(await page.evaluate(() => kickoff.fieldFocused()), 'the text box focused by the tap');
    await until(page, () => kickoff.typing(), 'the game to type into its field');
    // The prompt is selected: the first letter replaces it. Each change reaches the game's field,
    // a deleted letter too, and the field's limit cuts what the box holds.
    await page.keyboard.type('Zedd');
    await page.keyboard.press('Backspace');
    await until(page, () => kickoff.screen().includes('input InputPlayerName "Zed"'), 'the name typed');
    await page.keyboard.type('x'.repeat(40));
    const kept = await page.evaluate(() => document.getElementById('field').value);
    assert.ok(kept.length < 43 && kept.startsWith('Zedx'), `the box holds ${kept.length} letters`);
    assert.ok((await screen()).includes(`input InputPlayerName "${kept}"`), 'in step with the field');
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Enter');
    await until(page, () => !kickoff.typing() && !kickoff.fieldFocused(), 'the typing to end');
    // The keys went to the box only: Enter ended the typing and pressed nothing else.
    assert.ok((await screen()).includes('panel NamePanal'), 'the profile is still open');
    await tapButton(page, 'NamePanal.Namesave');
    await until(page, () => kickoff.pref('Name') !== '', 'the name saved');
    assert.equal(await page.evaluate(() => kickoff.pref('Name')), kept.slice(0, -1));
    await until(page, () => kickoff.screen().includes('button MainMenu.Play'), 'the main menu');
  });

  test('a swipe in mission 1 scores, and four clear it', async () => {
    await tapButton(page, 'MainMenu.LoadNewMenu');
    await until(page, () => kickoff.screen().includes('MainMenuAR.OnMission_1'), 'the mission map');
    await tapButton(page, 'MainMenuAR.OnMission_1');
    await until(page, () => kickoff.scene() === '1.Shoot' &&
      kickoff.screen().includes('text CollistionCountText'), 'mission 1', 30000);
    await sleep(500);
    // A swipe from the ball into the goal on the side away from the defender, as a player aims it
    // on the screen. The browser's frames come when they come, so now and then a swipe may lose
    // its pace and miss: the player swipes again, as a player would.
    const fingers = await Fingers.of(page);
    const outcomes = [];
    for (let swipe = 1; swipe <= 10 && (await textOf('CollistionCountText')) !== '4'; ++swipe) {
      const points = aimAtGoal(await rect(page, 'Ball'), await rect(page, 'Goal'),
        await rect(page, 'Defender0'));
      await fingers.press(1, await pagePoint(page, points[0].x, points[0].y));
      // One step of the swipe a frame, as a finger's moves reach a game.
      for (let step = 1; step < points.length; ++step) {
        await fingers.move(1, await pagePoint(page, points[step].x, points[step].y));
        await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
        if (swipe === 1 && step === 4)
          await page.screenshot({ path: path.join(shots, 'mission-mid-swipe.png') });
      }
      await fingers.lift(1);
      await until(page, () => !kickoff.screen().includes('text ShotResult ""'), 'the shot', 10000);
      outcomes.push(await textOf('ShotResult'));
      await until(page, () => kickoff.screen().includes('text ShotResult ""') ||
        kickoff.screen().includes('Mission cleared!'), 'the ball back', 10000);
    }
    figures.missionSwipes = outcomes;
    assert.equal(outcomes[0], 'GOAL!', `the first swipe scores (${outcomes})`);
    assert.equal(await textOf('CollistionCountText'), '4', `four goals (${outcomes})`);
    await until(page, () => kickoff.screen().includes('Mission cleared!'), 'the cleared card');
    assert.equal(await page.evaluate(() => kickoff.pref('coins')), '70');
    assert.equal(await page.evaluate(() => kickoff.pref('MaxLevel')), '1');
  });

  test('a reload keeps the coins and MaxLevel', async () => {
    const before = await page.evaluate(() => [kickoff.pref('coins'), kickoff.pref('MaxLevel')]);
    // The copy into the browser's storage follows the commits within a moment.
    await until(page, () => !kickoff.savePending(), 'the save to be stored', 5000);
    await startGame(page, url);
    const now = await page.evaluate(() => [kickoff.pref('coins'), kickoff.pref('MaxLevel')]);
    assert.deepEqual(now, before);
  });

  test('a change 50 ms before the whole browser closes is there when it starts again', async () => {
    await tapButton(page, 'MainMenu.ShowSettings');
    await until(page, () => kickoff.screen().includes('SoundToggle'), 'the settings');
    const before = await page.evaluate(() => kickoff.pref('isSoundsOn'));
    await tapButton(page, 'SoundToggle');
    await sleep(50);
    await chromium.close({ keepProfile: true });
    chromium = await launch(chromium.profile);
    page = await phonePage(chromium.browser, errors, warnings);
    await startGame(page, url);
    const now = await page.evaluate(() => kickoff.pref('isSoundsOn'));
    assert.notEqual(now, before, `the sound switch was ${before} and is ${now}`);
    assert.equal(await page.evaluate(() => kickoff.pref('MaxLevel')), '1');
  });

  test('a match plays by touch, a thumb on the stick while another finger passes', async () => {
    await tapButton(page, 'MainMenu.Play');
    await until(page, () => kickoff.screen().includes('ModeSelection.LoadTeams(0)'), 'the modes');
    await tapButton(page, 'ModeSelection.LoadTeams(0)');
    await until(page, () => kickoff.screen().includes('TeamSelection.LoadTeams(2)'), 'the teams');
    await tapButton(page, 'TeamSelection.LoadTeams(2)');
    await until(page, () => kickoff.screen().includes('button SetupTeams.StartMatch'),
      'the match set-up', 30000);
    await tapButton(page, 'SetupTeams.StartMatch');
    await until(page, () => kickoff.screen().includes('button MatchPlay.Pass'), 'the match');

    const fingers = await Fingers.of(page);
    const stick = await rect(page, 'Stick');
    const knobAtRest = await rect(page, 'Stick/Knob');
    const cx = stick.x + stick.w / 2;
    const cy = stick.y + stick.h / 2;
    await fingers.press(1, await pagePoint(page, cx, cy));
    await fingers.move(1, await pagePoint(page, cx + stick.w, cy));
    await sleep(300);
    const knobPushed = await rect(page, 'Stick/Knob');
    assert.ok(knobPushed.x > knobAtRest.x + 20, 'the thumb pushes the stick');
    await fingers.press(2, await centreOf(page, 'MatchPlay.Pass'));
    await sleep(50);
    await fingers.lift(2);
    await sleep(200);
    assert.equal((await rect(page, 'Stick/Knob')).x, knobPushed.x, 'the stick is still held');

    // The frame times of a few seconds of play, computed and drawn by the game.
    await page.evaluate(() => kickoff.frameTimes());
    await sleep(5000);
    await page.screenshot({ path: path.join(shots, 'match.png') });
    await fingers.lift(1);
    const times = await page.evaluate(() => kickoff.frameTimes());
    assert.ok(times.length > 30, `${times.length} frames`);
    figures.matchFrameMs = {
      frames: times.length,
      median: Number(percentile(times, 50).toFixed(2)),
      p95: Number(percentile(times, 95).toFixed(2)),
    };
    const rate = await page.evaluate(() => new Promise((resolve) => {
      const seen = [];
      const frame = (t) => {
        seen.push(t);
        if (seen.length < 61) requestAnimationFrame(frame);
        else resolve(60000 / (seen[60] - seen[0]));
      };
      requestAnimationFrame(frame);
    }));
    figures.matchFramesPerSecond = Math.round(rate);
  });

  test('a paused match rests', async () => {
    await page.evaluate(() => history.back());
    await until(page, () => kickoff.screen().includes('panel PauseDialogue'), 'the pause dialogue');
    await sleep(1000);
    const paused = await chromiumShare(page, 3000);
    figures.pausedMatch = rounded(paused);
    assert.ok(paused.share < PausedMatchShare,
      `the paused match keeps the main thread ${(paused.share * 100).toFixed(1)}% busy`);
    await page.evaluate(() => history.back());
    await until(page, () => !kickoff.screen().includes('panel PauseDialogue'), 'the match again');
  });

  test('a second tab waits for the first, and offline it still starts', async () => {
    await until(page, () => navigator.serviceWorker.controller !== null, 'the service worker', 15000);
    const second = await phonePage(chromium.browser, errors, warnings);
    await second.setOfflineMode(true);
    await second.goto(url);
    await until(second, () => document.getElementById('status').textContent.includes('another tab'),
      'the second tab to say the game is open elsewhere');
    assert.equal(await second.evaluate(() => window.kickoff.firstFrameAt()), null);

    // The first tab goes; the second, without a network, starts from the offline copy.
    await page.close();
    page = second;
    await until(page, () => kickoff.firstFrameAt() !== null, 'the first frame offline');
    await page.tap('#start');
    await until(page, () => kickoff.screen().includes('button MainMenu.Play'), 'the main menu');
    assert.equal(await page.evaluate(() => kickoff.pref('MaxLevel')), '1');

    // A fresh start offline, timed from the navigation.
    await startGame(page, url);
    figures.offlineNavigationToFirstFrameMs =
      Math.round(await page.evaluate(() => kickoff.firstFrameAt()));
  });

  test('while saving fails the line stays as an icon a fingertip\'s size, and a tap brings it back', async () => {
    // Last of the steps, since it takes the save folder away for a while.
    const cssSize = async (name) => {
      const r = await rect(page, name);
      const from = await pagePoint(page, r.x, r.y);
      const to = await pagePoint(page, r.x + r.w, r.y + r.h);
      return { w: to.x - from.x, h: to.y - from.y };
    };
    // The save file removed and its folder made read-only: the game cannot make it again.
    await page.evaluate(() => {
      for (const name of ['save.db', 'save.db-wal', 'save.db-shm']) {
        try { FS.unlink(`/save/${name}`); } catch (e) { /* not there */ }
      }
      FS.chmod('/save', 0o555);
    });
    const line = 'text NoticeText "Progress is not being saved"';
    await until(page, () => kickoff.screen().includes('text NoticeText "Progress is not being saved"'),
      'the not-saving line');
    const bar = await cssSize('NoticeBar');
    await page.screenshot({ path: path.join(shots, 'not-saving-line.png') });
    await until(page, () => kickoff.screen().includes('button NoticeIcon'), 'the icon', 10000);
    assert.ok(!screenHas(line)(await screen()), 'the line shrank');
    const icon = await cssSize('NoticeIcon');
    await page.screenshot({ path: path.join(shots, 'not-saving-icon.png') });
    figures.noticeIconCss = [Math.round(icon.w), Math.round(icon.h)];
    figures.noticeBarCssHeight = Math.round(bar.h);
    assert.ok(icon.w >= 48 && icon.h >= 48, `icon ${icon.w} x ${icon.h} CSS px`);
    assert.ok(bar.h >= 48, `strip ${bar.h} CSS px high`);
    await tapButton(page, 'NoticeIcon');
    await until(page, () => kickoff.screen().includes('text NoticeText "Progress is not being saved"'),
      'the line again after a tap');
    // The folder writable again: the game makes the file again from memory and says so.
    await page.evaluate(() => FS.chmod('/save', 0o777));
    await until(page, () => kickoff.screen().includes('text NoticeText "Progress is saved again"'),
      'saving again');
  });

  test('nothing went wrong on the page console', () => {
    assert.deepEqual(errors, []);
    // Nor did the page use what the browser calls deprecated; the software WebGL warning is the
    // test's own doing (--use-angle=swiftshader).
    assert.deepEqual(warnings.filter((text) => /deprecated/i.test(text) &&
      !text.includes('fallback to software WebGL')), []);
  });
});
