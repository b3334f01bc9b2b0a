// The game laid out for a phone in a real browser: at two phones' sizes, held sideways, every
// control a player can see on the way from the start to a match is at least a finger's size in
// CSS pixels, and the game draws the whole page. Pictures of each screen go to build/web-shots/.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';

import {
  launch, pagePoint, phone, shots, sleep, startGame, startServer, tapButton, until,
} from './browser.mjs';

const Finger = 48;
const phones = [
  { name: '844x390', viewport: phone },
  { name: '640x360', viewport: { ...phone, width: 640, height: 360, deviceScaleFactor: 2 } },
];

let server, url, chromium;

before(async () => {
  fs.mkdirSync(shots, { recursive: true });
  ({ server, url } = await startServer());
  chromium = await launch();
});

after(async () => {
  if (chromium) await chromium.close();
  if (server) server.close();
});

// Every button the screen lists, with its size on the page in CSS pixels.
async function buttons(page) {
  return page.evaluate(() => {
    const names = kickoff.screen().split('\n').map((l) => l.trim())
      .filter((l) => l.startsWith('button ')).map((l) => l.split(' ')[1]);
    return names.map((name) => {
      const r = kickoff.rect(name);
      const a = kickoff.pagePoint(r.x, r.y), b = kickoff.pagePoint(r.x + r.w, r.y + r.h);
      return { name, w: b.x - a.x, h: b.y - a.y };
    });
  });
}

for (const { name, viewport } of phones) {
  describe(`Kickoff on a phone of ${name} CSS pixels`, () => {
    let page;
    const taps = [];
    async function tap(button) {
      taps.push(button);
      await tapButton(page, button);
    }
    async function look(what) {
      await sleep(300);
      await page.screenshot({ path: path.join(shots, `chromium-${name}-${what}.png`) });
      for (const b of await buttons(page))
        assert.ok(b.w >= Finger - 0.5 && b.h >= Finger - 0.5,
                  `${what}: ${b.name} is ${b.w.toFixed(1)}x${b.h.toFixed(1)} CSS px`);
    }

    before(async () => {
      page = await chromium.browser.newPage();
      await page.setViewport(viewport);
    });
    // One game at a time: the next phone's page waits for this one's to go.
    after(async () => {
      if (page) await page.close();
    });

    test('from the start to a match, every control a finger can press', async () => {
      await startGame(page, url);
      taps.push('the start screen');
      // The game's canvas fills the page: its corners are the page's.
      const corner = await pagePoint(page, 0, 0);
      assert.deepEqual([Math.round(corner.x), Math.round(corner.y)], [0, 0]);
      await look('menu');
      await tap('MainMenu.LoadNewMenu');
      await until(page, () => kickoff.scene() === 'NewMenu', 'the mission map');
      await look('map');
      await tap('MainMenuAR.Menu');
      await until(page, () => kickoff.scene() === 'Menus' &&
                  kickoff.screen().includes('button MainMenu.Play'), 'the main menu again');
      await tap('Open.BallSelection');
      await until(page, () => kickoff.screen().includes('BallSelection.NextBtn'), 'the shop');
      await look('shop');
      await tap('Close.BallSelection');
      await until(page, () => !kickoff.screen().includes('BallSelection.NextBtn'), 'the menu');
      taps.length = 1;  // the road to a match, counted from the start screen
      await tap('MainMenu.Play');
      await until(page, () => kickoff.screen().includes('ModeSelection.LoadTeams(0)'), 'the modes');
      await look('modes');
      await tap('ModeSelection.LoadTeams(0)');
      await until(page, () => kickoff.screen().includes('TeamSelection.LoadTeams(2)'), 'the teams');
      await look('teams');
      await tap('TeamSelection.LoadTeams(2)');
      await until(page, () => kickoff.screen().includes('SetupTeams.StartMatch'), 'the kick-off',
                  30000);
      await look('kickoff');
      await tap('SetupTeams.StartMatch');
      await until(page, () => kickoff.screen().includes('MatchPlay.Shoot'), 'the match');
      await look('match');
      // Turned to a wider phone, the game lays itself out again: pause stays in the top right.
      await page.setViewport({ ...viewport, width: 932, height: 430 });
      await sleep(500);
      const pause = await page.evaluate(() => {
        const r = kickoff.rect('CustomController.Pause');
        const a = kickoff.pagePoint(r.x, r.y), b = kickoff.pagePoint(r.x + r.w, r.y + r.h);
        return { right: b.x, top: a.y, w: b.x - a.x, h: b.y - a.y, page: window.innerWidth };
      });
      assert.ok(pause.right > 0.8 * pause.page && pause.right <= pause.page, JSON.stringify(pause));
      assert.ok(pause.w >= Finger && pause.h >= Finger, JSON.stringify(pause));
      await look('match-turned');
      console.log(`${name}: ${taps.length} taps from the start to a match: ${taps.join(', ')}`);
    });
  });
}
