// One player's road through the real page in each engine a phone's browser is built on: boot to
// the menu, clear mission 1 by swipes, keep progress over a reload and over the whole browser
// closed, go back with the browser's back, rest on still screens and play offline from the cache.
// KICKOFF_ENGINES (comma-separated: chromium, webkit, firefox) picks engines, WebKit and Firefox
// unless set (Chromium's road, with more, is game.test.mjs); every test's name starts with its
// engine's.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';

import { serve } from '../../app/web/serve.mjs';
import { aimAtGoal, near, report, shots, site, sleep } from './browser.mjs';
import { colourSeen, defaultEngines, driverFor } from './engines.mjs';

const chosen = (process.env.KICKOFF_ENGINES || defaultEngines.join(','))
  .split(',').filter((name) => name && (process.env.KICKOFF_ENGINES || name !== 'chromium'));

// The page's share of its main thread that a screen may take while it rests.
const StillMenuShare = 0.05;
const PausedMatchShare = 0.02;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}
function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((sorted.length * p) / 100))];
}

for (const engine of chosen) {
  describe(engine, () => {
    const figures = {};
    let driver, server, port, url;

    const wait = async (fn, what, timeout = 30000, ...args) => {
      const end = Date.now() + timeout;
      for (;;) {
        let last;
        try {
          if (await driver.evaluate(fn, ...args)) return;
        } catch (error) {
          last = error;
        }
        if (Date.now() > end)
          throw new Error(`${engine}: waited ${timeout / 1000} s for ${what}${last ? ` (${last.message})` : ''}`);
        await sleep(100);
      }
    };
    const screen = () => driver.evaluate(() => kickoff.screen());
    const textOf = async (name) => {
      const line = (await screen()).split('\n').find((l) => l.trim().startsWith(`text ${name} `));
      return line ? JSON.parse(line.trim().slice(`text ${name} `.length)) : undefined;
    };
    const pref = (key) => driver.evaluate((k) => kickoff.pref(k), key);
    const pagePoints = (points) => driver.evaluate(
      (list) => list.map((p) => kickoff.pagePoint(p.x, p.y)), points);
    const centreOf = async (name) => {
      const r = await driver.evaluate((n) => kickoff.rect(n), name);
      if (!r) throw new Error(`${engine}: ${name} is not on the screen`);
      return (await pagePoints([{ x: r.x + r.w / 2, y: r.y + r.h / 2 }]))[0];
    };
    const tapButton = async (name) => driver.tap(await centreOf(name));
    const shot = (name) => driver.screenshot(path.join(shots, `${engine}-${name}.png`));
    // Loads the page, waits for its first frame, taps the start card and waits for the menu.
    const startGame = async () => {
      const asked = Date.now();
      await driver.goto(url);
      await wait(() => window.kickoff && kickoff.firstFrameAt() !== null, 'the first frame');
      await driver.tap(await driver.evaluate(() => {
        const box = document.getElementById('status').getBoundingClientRect();
        return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
      }));
      await wait(() => kickoff.started() && kickoff.screen().includes('button MainMenu.Play'),
        'the main menu');
      return Date.now() - asked;
    };
    const listen = async () => {
      server = await serve(site, port || 0);
      port = server.address().port;
      url = `http://localhost:${port}/`;
    };

    before(async () => {
      fs.mkdirSync(shots, { recursive: true });
      await listen();
      driver = driverFor(engine);
      await driver.open();
    });

    after(async () => {
      if (driver) await driver.close();
      if (server) server.close();
      report(engine, figures);
    });

    test(`${engine}: it boots to the main menu at a phone's size`, async () => {
      figures.navigationToMenuMs = await startGame();
      figures.navigationToFirstFrameMs = Math.round(await driver.evaluate(() => kickoff.firstFrameAt()));
      const size = await driver.evaluate(() => ({ w: innerWidth, h: innerHeight, dpr: devicePixelRatio }));
      figures.viewport = size;
      // MiniBrowser's window keeps a least height of its own, a little taller than a phone's.
      const tallest = engine === 'webkit' ? 440 : 390;
      assert.ok(size.w === 844 && size.h >= 390 && size.h <= tallest,
        `${engine}: the page is ${size.w}x${size.h} CSS px, not 844x390`);
      await shot('main-menu');
      // The player sees the game where it takes taps: the green PLAY button where the game put it.
      const play = await driver.evaluate(() => {
        const r = kickoff.rect('MainMenu.Play');
        return kickoff.pagePoint(r.x + 12, r.y + r.h / 2);
      });
      const seen = await colourSeen(driver, play);
      assert.ok(near(seen, [30, 150, 80]), `${engine}: the PLAY button is drawn as ${seen}`);
    });

    // Hidden behind another page (or minimised), the page takes no frames; then shown again.
    const hideAndShow = async () => {
      await driver.hide(true);
      await sleep(300);
      const hidden = await driver.evaluate(() => document.visibilityState);
      if (hidden === 'hidden') {
        const first = await driver.evaluate(() => kickoff.frames().count);
        await sleep(2000);
        const last = await driver.evaluate(() => kickoff.frames().count);
        figures.hiddenPageFrames = last - first;
        assert.equal(last - first, 0, `${engine}: a hidden page took ${last - first} frames`);
      } else {
        figures.hiddenPageFrames = `not measured: the driver left the page ${hidden}`;
      }
      await driver.hide(false);
      await wait(() => document.visibilityState === 'visible', 'the page shown again', 5000);
    };

    test(`${engine}: a still menu rests while its music plays on, and a hidden page takes no frames`, async () => {
      await sleep(1000);
      const sound = await driver.evaluate(() => kickoff.audio());
      const started = Date.now();
      const still = await driver.mainThreadShare(3000);
      const soundAfter = await driver.evaluate(() => kickoff.audio());
      const seconds = (Date.now() - started) / 1000;
      figures.stillMenu = round(still);
      assert.ok(still.share < StillMenuShare,
        `${engine}: the still menu keeps the main thread ${(still.share * 100).toFixed(1)}% busy`);
      // The game's music plays through the worklet, in step with the clock, while the frames rest.
      // Headless Firefox has no sound device, so its audio context never runs: there only the
      // worklet's being there is seen.
      assert.equal(sound.output, 'worklet', `${engine}: the sound's output`);
      if (engine === 'firefox' && sound.state !== 'running') {
        figures.stillMenu.sound = `not measured: the audio context stayed ${sound.state}`;
      } else {
        assert.equal(sound.state, 'running', `${engine}: the audio context`);
        const rate = (soundAfter.played - sound.played) / seconds;
        figures.stillMenu.soundFramesPerSecond = Math.round(rate);
        figures.stillMenu.soundFramesStarved = soundAfter.starved - sound.starved;
        assert.ok(rate > 0.9 * 48000, `${engine}: ${Math.round(rate)} frames of sound a second`);
        assert.ok(soundAfter.loudest > 0.05, `${engine}: the loudest sample ${soundAfter.loudest}`);
      }
      await hideAndShow();
    });

    test(`${engine}: the browser's back closes a panel`, async () => {
      await tapButton('MainMenu.Play');
      await wait(() => kickoff.screen().includes('panel ModeSelection'), 'the mode panel');
      await driver.evaluate(() => history.back());
      await wait(() => !kickoff.screen().includes('panel ModeSelection'), 'the panel to close');
      assert.ok((await screen()).includes('button MainMenu.Play'), `${engine}: back on the menu`);
    });

    test(`${engine}: mission 1 clears by swipes`, async () => {
      await tapButton('MainMenu.LoadNewMenu');
      await wait(() => kickoff.screen().includes('MainMenuAR.OnMission_1'), 'the mission map');
      await tapButton('MainMenuAR.OnMission_1');
      await wait(() => kickoff.scene() === '1.Shoot' &&
        kickoff.screen().includes('text CollistionCountText'), 'mission 1');
      await sleep(500);
      await shot('mission');
      const outcomes = [];
      for (let swipe = 1; swipe <= 10 && (await textOf('CollistionCountText')) !== '4'; ++swipe) {
        const [ball, goal, defender] = await driver.evaluate(
          () => ['Ball', 'Goal', 'Defender0'].map((n) => kickoff.rect(n)));
        await driver.drag(await pagePoints(aimAtGoal(ball, goal, defender)));
        await wait(() => !kickoff.screen().includes('text ShotResult ""'), 'the shot', 10000);
        outcomes.push(await textOf('ShotResult'));
        await wait(() => kickoff.screen().includes('text ShotResult ""') ||
          kickoff.screen().includes('Mission cleared!'), 'the ball back', 10000);
      }
      figures.missionSwipes = outcomes;
      assert.equal(await textOf('CollistionCountText'), '4', `${engine}: four goals (${outcomes})`);
      await wait(() => kickoff.screen().includes('Mission cleared!'), 'the cleared card');
      await shot('mission-cleared');
      assert.equal(await pref('MaxLevel'), '1');
    });

    test(`${engine}: a reload keeps the progress`, async () => {
      const kept = [await pref('coins'), await pref('MaxLevel')];
      await wait(() => !kickoff.savePending(), 'the save to be stored', 5000);
      await startGame();
      assert.deepEqual([await pref('coins'), await pref('MaxLevel')], kept);
    });

    test(`${engine}: a change 50 ms before the browser closes is kept`, async (t) => {
      await tapButton('MainMenu.ShowSettings');
      await wait(() => kickoff.screen().includes('SoundToggle'), 'the settings');
      const before = await pref('isSoundsOn');
      const level = await pref('MaxLevel');
      await tapButton('SoundToggle');
      await sleep(50);
      await driver.restart();
      await startGame();
      const now = await pref('isSoundsOn');
      if (engine === 'webkit' && (await pref('MaxLevel')) !== level) {
        t.skip('WebKit\'s automation session keeps no storage from one browser to the next');
        return;
      }
      assert.notEqual(now, before, `${engine}: the sound switch was ${before} and is ${now}`);
    });

    test(`${engine}: a match paused rests, and its frames are quick`, async () => {
      await tapButton('MainMenu.Play');
      await wait(() => kickoff.screen().includes('ModeSelection.LoadTeams(0)'), 'the modes');
      await tapButton('ModeSelection.LoadTeams(0)');
      await wait(() => kickoff.screen().includes('TeamSelection.LoadTeams(2)'), 'the teams');
      await tapButton('TeamSelection.LoadTeams(2)');
      await wait(() => kickoff.screen().includes('button SetupTeams.StartMatch'), 'the set-up');
      await tapButton('SetupTeams.StartMatch');
      await wait(() => kickoff.screen().includes('button MatchPlay.Pass'), 'the match');
      await driver.evaluate(() => kickoff.frameTimes());
      await sleep(4000);
      await shot('match');
      const times = await driver.evaluate(() => kickoff.frameTimes());
      figures.matchFrameMs = {
        frames: times.length,
        median: Number(median(times).toFixed(2)),
        p95: Number(percentile(times, 95).toFixed(2)),
      };
      assert.ok(times.length > 30, `${engine}: ${times.length} frames in 4 s of play`);

      await driver.evaluate(() => history.back());
      await wait(() => kickoff.screen().includes('panel PauseDialogue'), 'the pause dialogue');
      await sleep(1000);
      await shot('match-paused');
      const paused = await driver.mainThreadShare(3000);
      figures.pausedMatch = round(paused);
      assert.ok(paused.share < PausedMatchShare,
        `${engine}: the paused match keeps the main thread ${(paused.share * 100).toFixed(1)}% busy`);
      await driver.evaluate(() => history.back());
      await wait(() => !kickoff.screen().includes('panel PauseDialogue'), 'the match again');
    });

    test(`${engine}: offline, the page starts from its cache`, async () => {
      await wait(() => navigator.serviceWorker && navigator.serviceWorker.controller !== null,
        'the service worker', 15000);
      const level = await pref('MaxLevel');
      server.closeAllConnections();
      await new Promise((resolve) => server.close(resolve));
      server = null;
      try {
        figures.offlineNavigationToMenuMs = await startGame();
        assert.equal(await pref('MaxLevel'), level, `${engine}: the progress offline`);
      } finally {
        await listen();
      }
    });

    test(`${engine}: nothing went wrong on the page console`, () => {
      assert.deepEqual(driver.errors, []);
    });
  });
}

function round(measured) {
  return Object.fromEntries(Object.entries(measured).map(([k, v]) => [k, Number(v.toFixed(4))]));
}
