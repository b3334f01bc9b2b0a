// The three browser engines a phone may run the game in, behind one small driver each: Chromium
// (Android's browsers) and Firefox through puppeteer, WebKit (Safari's engine, as WebKitGTK's
// MiniBrowser) through its W3C WebDriver on a local port. Each driver opens the page at a phone's
// size, runs a function in it, takes screenshots, taps and drags, and can close the whole browser
// and start it again on the same profile.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

import { findChromium, phone, sleep } from './browser.mjs';

function findFirst(names, what) {
  for (const name of names) {
    if (name.includes('/')) {
      if (fs.existsSync(name)) return name;
      continue;
    }
    for (const dir of (process.env.PATH || '').split(path.delimiter)) {
      const file = path.join(dir, name);
      if (fs.existsSync(file)) return file;
    }
  }
  throw new Error(`no ${what} found (scripts/web installs it)`);
}

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// Chromium and Firefox: puppeteer, a phone's viewport, and touches where the engine has them.
class Puppet {
  constructor(name) {
    this.name = name;
    this.profile = fs.mkdtempSync(path.join(os.tmpdir(), `kickoff-${name}-`));
  }

  async open() {
    if (this.name === 'chromium') {
      const args = [
        '--headless=new', '--no-first-run', '--disable-quic', '--disable-background-networking',
        '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required',
        // WebGL on the processor through ANGLE, composited as a phone's GPU would: without it
        // every drawn frame is read back on the page's main thread, which no phone does.
        '--use-angle=swiftshader', `--user-data-dir=${this.profile}`,
      ];
      if (process.getuid?.() === 0) args.push('--no-sandbox');
      this.browser = await puppeteer.launch({
        executablePath: findChromium(), args, headless: true, defaultViewport: null,
      });
      this.page = (await this.browser.pages())[0] || (await this.browser.newPage());
      await this.page.setViewport(phone);
    } else {
      this.browser = await puppeteer.launch({
        browser: 'firefox',
        executablePath: findFirst(['firefox-esr', 'firefox'], 'Firefox'),
        headless: true,
        defaultViewport: null,
        userDataDir: this.profile,
        extraPrefsFirefox: { 'media.autoplay.default': 0 },
        // Headless without an X display, so without WebGL: given the display that WebKit's run
        // uses, its WebGL there fails part way and leaves the canvas to neither kind of drawing.
        env: Object.fromEntries(Object.entries(process.env).filter(([key]) => key !== 'DISPLAY')),
      });
      this.page = (await this.browser.pages())[0] || (await this.browser.newPage());
      await this.page.setViewport(phone);
    }
    this.page.on('console', (message) => {
      if (message.type() === 'error') this.errors.push(`console: ${message.text()}`);
    });
    this.page.on('pageerror', (error) => this.errors.push(`page: ${error.message}`));
  }

  errors = [];

  goto(url) {
    return this.page.goto(url);
  }
  evaluate(fn, ...args) {
    return this.page.evaluate(fn, ...args);
  }
  screenshot(file) {
    return this.page.screenshot({ path: file });
  }
  screenshotData() {
    return this.page.screenshot({ encoding: 'base64' });
  }
  async tap(at) {
    if (this.name === 'chromium') await this.page.touchscreen.tap(at.x, at.y);
    else await this.mouseDrag([at]);
  }
  // A finger (Chromium) or the mouse (Firefox's driver gives no touches to the page) pressed at
  // the first point, moved through the others a frame apart, and lifted.
  async drag(points) {
    if (this.name !== 'chromium') return this.mouseDrag(points);
    const cdp = this.cdp || (this.cdp = await this.page.createCDPSession());
    const send = (type, at) => cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: at ? [{ id: 1, x: at.x, y: at.y }] : [],
    });
    await send('touchStart', points[0]);
    for (const at of points.slice(1)) {
      await send('touchMove', at);
      await this.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
    }
    await send('touchEnd');
  }
  async mouseDrag(points) {
    const mouse = this.page.mouse;
    await mouse.move(points[0].x, points[0].y);
    await mouse.down();
    for (const at of points.slice(1)) {
      await mouse.move(at.x, at.y);
      await this.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
    }
    await mouse.up();
  }
  // The share of the page's main thread busy over `ms`: Chromium counts every task on it; the
  // others give the game's own frames.
  mainThreadShare(ms) {
    return this.name === 'chromium' ? chromiumShare(this.page, ms) : inPageShare(this, ms);
  }
  // Sends the page to the background behind another tab, or brings it back.
  async hide(hidden) {
    if (hidden) {
      this.cover = await this.browser.newPage();
      await this.cover.bringToFront();
    } else if (this.cover) {
      await this.cover.close();
      this.cover = null;
      await this.page.bringToFront();
    }
  }
  // The whole browser closed, and started again on the same profile.
  async restart() {
    await this.browser.close();
    this.cdp = null;
    await this.open();
  }
  async close() {
    if (this.browser) await this.browser.close().catch(() => {});
    this.browser = null;
    fs.rmSync(this.profile, { recursive: true, force: true });
  }
}

// Chromium's own count of the time its page's main thread was busy over `ms` (the processor
// time it took for every task on it: the game's frames, the browser's drawing and the sound's
// callbacks too; time it waited for a core is not counted), beside the game's frames.
export async function chromiumShare(page, ms) {
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  const read = async () => Object.fromEntries(
    (await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const first = await read();
  const frames = await page.evaluate(() => kickoff.frames());
  await sleep(ms);
  const last = await read();
  const framesAfter = await page.evaluate(() => kickoff.frames());
  await cdp.detach();
  const wall = last.Timestamp - first.Timestamp;
  return {
    share: (last.ThreadTime - first.ThreadTime) / wall,
    taskShare: (last.TaskDuration - first.TaskDuration) / wall,
    framesPerSecond: (framesAfter.count - frames.count) / wall,
    gameShare: (framesAfter.busyMs - frames.busyMs) / 1000 / wall,
  };
}

// The game's own frames over `ms`: how many, and the share of the time they took.
async function inPageShare(driver, ms) {
  const first = await driver.evaluate(() => [kickoff.frames(), performance.now()]);
  await sleep(ms);
  const last = await driver.evaluate(() => [kickoff.frames(), performance.now()]);
  const wall = (last[1] - first[1]) / 1000;
  const gameShare = (last[0].busyMs - first[0].busyMs) / 1000 / wall;
  return { share: gameShare, framesPerSecond: (last[0].count - first[0].count) / wall, gameShare };
}

// WebKitGTK's MiniBrowser through WebKitWebDriver, on a local port, on the X display of DISPLAY.
// The protocol is a few JSON requests; the driver turns pointer actions of touch into mouse
// events, so the page is driven by the mouse.
class WebKit {
  name = 'webkit';
  errors = [];

  async open() {
    if (!this.driver) {
      const binary = findFirst(['WebKitWebDriver'], 'WebKitWebDriver');
      this.port = await freePort();
      this.driver = spawn(binary, [`--port=${this.port}`], { stdio: 'ignore' });
      for (let i = 0; i < 100; ++i) {
        try {
          await fetch(`http://127.0.0.1:${this.port}/status`);
          break;
        } catch {
          await sleep(100);
        }
      }
    }
    const browser = findFirst([
      '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
      '/usr/lib/aarch64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
      '/usr/libexec/webkit2gtk-4.1/MiniBrowser',
    ], 'MiniBrowser (webkit2gtk-driver)');
    const session = await this.send('POST', '/session', {
      capabilities: {
        alwaysMatch: {
          browserName: 'MiniBrowser',
          'webkitgtk:browserOptions': { binary: browser, args: ['--automation'] },
        },
      },
    });
    this.session = session.sessionId;
    // The window grows by what the page's viewport lacks of the phone's.
    let size = { width: phone.width, height: phone.height };
    for (let tries = 0; tries < 4; ++tries) {
      await this.send('POST', this.at('/window/rect'), size);
      await sleep(200);
      const inner = await this.evaluate(() => [innerWidth, innerHeight]);
      if (inner[0] === phone.width && inner[1] === phone.height) break;
      size = { width: size.width + phone.width - inner[0], height: size.height + phone.height - inner[1] };
    }
  }

  at(suffix) {
    return `/session/${this.session}${suffix}`;
  }
  async send(method, where, body) {
    const response = await fetch(`http://127.0.0.1:${this.port}${where}`, {
      method, headers: { 'content-type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = await response.json();
    if (answer.value && answer.value.error)
      throw new Error(`webkit: ${answer.value.error}: ${answer.value.message}`);
    return answer.value;
  }

  goto(url) {
    return this.send('POST', this.at('/url'), { url });
  }
  evaluate(fn, ...args) {
    return this.send('POST', this.at('/execute/sync'), {
      script: `return (${fn}).apply(null, arguments);`, args,
    });
  }
  async screenshot(file) {
    fs.writeFileSync(file, Buffer.from(await this.screenshotData(), 'base64'));
  }
  screenshotData() {
    return this.send('GET', this.at('/screenshot'));
  }
  tap(at) {
    return this.drag([at]);
  }
  async drag(points) {
    const spot = (at) => ({ type: 'pointerMove', x: Math.round(at.x), y: Math.round(at.y), duration: 0 });
    const steps = [spot(points[0]), { type: 'pointerDown', button: 0 }];
    for (const at of points.slice(1)) steps.push({ type: 'pause', duration: 16 }, spot(at));
    steps.push({ type: 'pointerUp', button: 0 });
    await this.send('POST', this.at('/actions'), {
      actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions: steps }],
    });
    await this.send('DELETE', this.at('/actions'));
  }
  mainThreadShare(ms) {
    return inPageShare(this, ms);
  }
  // Minimising the window hides the page.
  async hide(hidden) {
    if (hidden) await this.send('POST', this.at('/window/minimize'), {});
    else await this.send('POST', this.at('/window/rect'), { x: 0, y: 0 });
  }
  async restart() {
    await this.send('DELETE', this.at(''));
    await this.open();
  }
  async close() {
    if (this.session) await this.send('DELETE', this.at('')).catch(() => {});
    this.session = null;
    if (this.driver) this.driver.kill();
    this.driver = null;
  }
}

// The colour a player sees at a point of the page (CSS pixels), from a screenshot of the whole
// viewport read back in the page itself.
export async function colourSeen(driver, at) {
  const png = await driver.screenshotData();
  return driver.evaluate(async (data, x, y) => {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const scale = image.width / innerWidth;
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const p = context.getImageData(Math.floor(x * scale), Math.floor(y * scale), 1, 1).data;
    return [p[0], p[1], p[2]];
  }, png, at.x, at.y);
}

export const engineNames = ['chromium', 'webkit', 'firefox'];
// Chromium's road runs in game.test.mjs, with what only its DevTools protocol can do.
export const defaultEngines = ['webkit', 'firefox'];

export function driverFor(name) {
  if (name === 'webkit') return new WebKit();
  if (name === 'chromium' || name === 'firefox') return new Puppet(name);
  throw new Error(`no such engine: ${name} (one of ${engineNames.join(', ')})`);
}
