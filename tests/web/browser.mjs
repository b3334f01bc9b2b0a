// What the browser tests share: the served build, a headless Chromium with a phone's screen,
// touches through the DevTools protocol, and reading the page's pixels.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

import { serve } from '../../app/web/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '../..');
export const site = path.join(root, 'build/web');
export const shots = path.join(root, 'build/web-shots');

// A phone held sideways: 844 by 390 CSS pixels at three device pixels each, touch first.
export const phone = {
  width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true,
};

// The browser: KICKOFF_CHROMIUM if set, else the first chromium on PATH.
export function findChromium() {
  if (process.env.KICKOFF_CHROMIUM) return process.env.KICKOFF_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const file = path.join(dir, name);
      if (fs.existsSync(file)) return file;
    }
  }
  throw new Error('no chromium on PATH (scripts/web installs it); or set KICKOFF_CHROMIUM');
}

export async function startServer() {
  if (!fs.existsSync(path.join(site, 'kickoff.wasm')))
    throw new Error(`${site} holds no build: run scripts/web --build-only first`);
  const server = await serve(site, 0);
  return { server, url: `http://localhost:${server.address().port}/` };
}

// Starts Chromium on a new profile, or on `profile` again (the browser closed and started anew).
export async function launch(profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kickoff-chromium-'))) {
  const args = [
    '--headless=new', '--disable-quic', '--no-first-run',
    // WebGL on the processor through ANGLE, composited as a phone's GPU would: without it every
    // drawn frame is read back on the page's main thread, which no phone does.
    '--use-angle=swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    // Let the page play its sound without a real user's gesture first.
    '--autoplay-policy=no-user-gesture-required',
    `--user-data-dir=${profile}`,
  ];
  // Chromium refuses to start as root with its sandbox; only then is it turned off.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: findChromium(), args, headless: true, defaultViewport: null,
  });
  return {
    browser,
    profile,
    // Closes the whole browser; its profile goes too unless it is to be started again.
    close: async ({ keepProfile = false } = {}) => {
      await browser.close();
      if (!keepProfile) fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A page at the phone's size whose console errors and uncaught exceptions are collected, and its
// warnings too when given a list for them.
export async function phonePage(browser, errors, warnings = []) {
  const page = await browser.newPage();
  await page.setViewport(phone);
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(`console: ${message.text()}`);
    if (message.type() === 'warn') warnings.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(`page: ${error.message}`));
  return page;
}

export function until(page, test, what, timeout = 30000, ...args) {
  return page.waitForFunction(test, { timeout, polling: 100 }, ...args).catch((error) => {
    throw new Error(`waited ${timeout / 1000} s for ${what}: ${error.message}`);
  });
}

// Waits for the page's first drawn frame, taps the start screen and waits for the main menu.
export async function startGame(page, url, { shot } = {}) {
  await page.goto(url);
  await until(page, () => window.kickoff && kickoff.firstFrameAt() !== null, 'the first frame');
  if (shot) await page.screenshot({ path: path.join(shots, shot) });
  await page.tap('#start');
  await until(page, () => kickoff.started(), 'the start screen to go');
  await until(page, () => kickoff.screen().includes('button MainMenu.Play'), 'the main menu');
}

// Where a canvas point of the game lies on the page.
export async function pagePoint(page, x, y) {
  return page.evaluate((cx, cy) => kickoff.pagePoint(cx, cy), x, y);
}

export async function rect(page, name) {
  const found = await page.evaluate((n) => kickoff.rect(n), name);
  if (!found) throw new Error(`${name} is not on the screen`);
  return found;
}

export async function centreOf(page, name) {
  const r = await rect(page, name);
  return pagePoint(page, r.x + r.w / 2, r.y + r.h / 2);
}

// Taps the game's button `name` where the player sees it.
export async function tapButton(page, name) {
  const at = await centreOf(page, name);
  await page.touchscreen.tap(at.x, at.y);
}

// Touches through the DevTools protocol, which can hold several fingers at once: each call gives
// every finger now on the screen, by id.
export class Fingers {
  constructor(cdp) {
    this.cdp = cdp;
    this.down = new Map();
  }
  static async of(page) {
    return new Fingers(await page.createCDPSession());
  }
  send(type) {
    const touchPoints = [...this.down].map(([id, at]) => ({ id, x: at.x, y: at.y }));
    return this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  }
  async press(id, at) {
    this.down.set(id, at);
    await this.send('touchStart');
  }
  async move(id, at) {
    this.down.set(id, at);
    await this.send('touchMove');
  }
  // A finger lifted while others stay is one missing from the next list of points.
  async lift(id) {
    this.down.delete(id);
    await this.send(this.down.size ? 'touchMove' : 'touchEnd');
  }
}

// The colour of the page at a CSS pixel, averaged over its device pixels.
export async function colourAt(page, at) {
  const data = await page.screenshot({
    clip: { x: Math.floor(at.x), y: Math.floor(at.y), width: 1, height: 1 }, encoding: 'base64',
  });
  return page.evaluate(async (png) => {
    const image = new Image();
    image.src = `data:image/png;base64,${png}`;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const sum = [0, 0, 0];
    for (let i = 0; i < pixels.length; i += 4) for (let k = 0; k < 3; ++k) sum[k] += pixels[i + k];
    const count = pixels.length / 4;
    return sum.map((v) => Math.round(v / count));
  }, data);
}

export function near(colour, expected, tolerance = 30) {
  return colour.every((v, i) => Math.abs(v - expected[i]) <= tolerance);
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The figures of one engine's run, merged into build/web-report.json under its name.
export function report(engine, figures) {
  const file = path.join(root, 'build/web-report.json');
  let all = {};
  try {
    all = JSON.parse(fs.readFileSync(file, 'utf8'));
  } catch {
    // No report yet, or one cut short: this run starts it again.
  }
  all[engine] = { ...all[engine], ...figures };
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, JSON.stringify(all, null, 2) + '\n');
  return file;
}

// A swipe in a mission, in canvas points: from the ball into the goal on the side away from the
// defender, `steps` moves of 40 canvas units, as a player aims it on the screen.
export function aimAtGoal(ball, goal, defender, steps = 6) {
  const x = ball.x + ball.w / 2;
  const y = ball.y + ball.h / 2;
  // Where the line from the ball to the middle of the goal passes the defender's feet.
  const goalX = goal.x + goal.w / 2, goalY = goal.y + goal.h * 0.6;
  const feet = defender.y + defender.h;
  const lineX = x + ((goalX - x) * (feet - y)) / (goalY - y);
  const side = defender.x + defender.w / 2 > lineX ? -1 : 1;
  const dx = goalX + side * goal.w * 0.25 - x, dy = goalY - y;
  const length = Math.hypot(dx, dy) || 1;
  const points = [{ x, y }];
  for (let step = 1; step <= steps; ++step)
    points.push({ x: x + (dx / length) * 40 * step, y: y + (dy / length) * 40 * step });
  return points;
}
