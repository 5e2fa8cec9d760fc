// The page played in headless chromium on a phone-sized, touch screen: it
// loads cleanly and draws the board, a tap buys, a drag merges, FIGHT starts a
// battle the stick steers, the save outlives a reload, the page reloads with
// the server gone, and a hidden page stops the game.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import test from 'node:test';

import {launch} from './browser.mjs';
import {serve} from './server.mjs';

const page_dir = path.join(process.env.ROTORTREAD_WEB_BUILD || '../../build-web', 'page');
const native = process.env.ROTORTREAD_NATIVE || '../../build-asan/rotortread';
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function probe(page) {
  return JSON.parse(await page.evaluate(() => Module.UTF8ToString(Module._rotortread_probe())));
}

async function until(page, what, ok, ms = 20000) {
  const end = Date.now() + ms;
  let last;
  while (Date.now() < end) {
    last = await probe(page).catch(() => null);
    if (last && ok(last)) return last;
    await sleep(100);
  }
  assert.fail(`timed out waiting for ${what}; last probe: ${JSON.stringify(last)}`);
}

// Game pixels (bottom-left origin, drawable size) to the page's CSS pixels.
async function css(page, at) {
  return page.evaluate(([x, y]) => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return {x: r.left + x * r.width / c.width, y: r.top + (c.height - y) * r.height / c.height};
  }, at);
}

async function touchDrag(page, from, to, steps = 12) {
  const a = await css(page, from), b = await css(page, to);
  await page.touchscreen.touchStart(a.x, a.y);
  for (let i = 1; i <= steps; ++i) {
    await page.touchscreen.touchMove(a.x + (b.x - a.x) * i / steps, a.y + (b.y - a.y) * i / steps);
    await sleep(16);
  }
  await page.touchscreen.touchEnd();
}

async function tap(page, at) {
  const p = await css(page, at);
  await page.touchscreen.tap(p.x, p.y);
}

// What the screenshot shows: how many distinct colours, and the centre's colour.
async function looks(page) {
  const png = await page.screenshot({encoding: 'base64'});
  return page.evaluate(async (data) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    const colours = new Set();
    for (let i = 0; i < px.length; i += 4 * 97) colours.add((px[i] >> 3) << 10 | (px[i + 1] >> 3) << 5 | px[i + 2] >> 3);
    const mid = g.getImageData(c.width >> 1, c.height >> 1, 1, 1).data;
    return {colours: colours.size, centre: [mid[0], mid[1], mid[2]]};
  }, png);
}

async function load(page, url) {
  await page.goto(url, {waitUntil: 'load'});
  await page.waitForFunction('window.rotortreadFirstFrameAt !== undefined', {timeout: 30000});
  return until(page, 'the board', (s) => s.ready && s.buyTank !== undefined);
}

test('the page on a phone', async (t) => {
  const server = await serve(page_dir);
  const browser = await launch();
  const problems = [];
  try {
    const page = await browser.newPage();
    await page.setViewport({width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
    page.on('console', (m) => {
      // Chromium's note on synthetic touches it dispatched as uncancelable: about the driver, not the page.
      if (m.type() === 'error' && !m.text().startsWith('Ignored attempt to cancel a touch')) problems.push(m.text());
    });
    page.on('pageerror', (e) => problems.push(e.message));
    page.on('requestfailed', (r) => { if (server.running()) problems.push(`${r.url()}: ${r.failure().errorText}`); });

    await t.test('loads without errors and draws the board in the middle', async () => {
      const state = await load(page, server.url);
      assert.deepEqual(problems, []);
      assert.equal(state.units, 2, 'a first launch starts with two units');
      // The board is the pale grey plate in the middle of the screen, once the
      // veil of the hand-over from the loading screen has lifted.
      const board = ([r, g, b]) => r > 150 && g > 150 && b > 150 && Math.max(r, g, b) - Math.min(r, g, b) < 40;
      let seen = await looks(page);
      for (let i = 0; i < 30 && !board(seen.centre); ++i) {
        await sleep(100);
        seen = await looks(page);
      }
      assert.ok(seen.colours > 20, `a blank picture (${seen.colours} colours)`);
      assert.ok(board(seen.centre), `the centre is not the board: ${seen.centre}`);
      const size = await page.evaluate(() => {
        const c = document.getElementById('canvas');
        return [c.width, c.height, document.scrollingElement.scrollHeight, window.innerHeight];
      });
      assert.deepEqual(size.slice(0, 2), [780, 1688], 'canvas is the viewport at the pixel ratio');
      assert.ok(size[2] <= size[3], 'the page does not scroll');
    });

    await t.test('a tap on TANK buys a tank', async () => {
      const before = await probe(page);
      await tap(page, before.buyTank);
      const after = await until(page, 'the purchase', (s) => s.units === before.units + 1);
      assert.equal(after.money, before.money - 200);
      assert.equal(after.slots.filter((s) => s.name === 'TankLVL1').length, 2);
    });

    await t.test('a drag merges two tanks', async () => {
      const before = await until(page, 'two tanks at rest', (s) => s.slots.filter((u) => u.name === 'TankLVL1').length === 2);
      const [a, b] = before.slots.filter((s) => s.name === 'TankLVL1');
      await touchDrag(page, b.at, a.at);
      const after = await until(page, 'the merge', (s) => s.slots.some((u) => u.name === 'TankLVL2'));
      assert.equal(after.units, before.units - 1);
    });

    await t.test('the save survives a reload and reads natively', async () => {
      const before = await probe(page);
      await sleep(1000);  // a save one second before the tab goes
      await page.reload({waitUntil: 'load'});
      await page.waitForFunction('window.rotortreadFirstFrameAt !== undefined', {timeout: 30000});
      const after = await until(page, 'the board after reload', (s) => s.ready && s.fight !== undefined);
      assert.equal(after.money, before.money);
      assert.deepEqual(after.slots.map((s) => s.name).sort(), before.slots.map((s) => s.name).sort());
      const bytes = await page.evaluate(() => Array.from(FS.readFile('/data/SaveData.dat')));
      const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'rotortread-export-')), 'SaveData.dat');
      fs.writeFileSync(file, Buffer.from(bytes));
      const shown = JSON.parse(execFileSync(native, ['save', 'show', file], {encoding: 'utf8'}));
      assert.equal(shown.money, before.money);
      assert.ok(shown.allEntity.some((e) => e.entityName === 'TankLVL2'));
    });

    await t.test('FIGHT starts a battle and the stick moves the squad', async () => {
      const board = await probe(page);
      await tap(page, board.fight);
      const battle = await until(page, 'the battle', (s) => s.inBattle && s.stick !== undefined);
      await sleep(500);
      const start = (await probe(page)).squad;
      const from = battle.stick;
      await touchDrag(page, from, [from[0], from[1] + 150], 8);
      // Held at full deflection for a moment before letting go.
      const p = await css(page, [from[0], from[1]]);
      await page.touchscreen.touchStart(p.x, p.y);
      for (let i = 0; i < 40; ++i) {
        await page.touchscreen.touchMove(p.x, p.y - 60);
        await sleep(25);
      }
      await page.touchscreen.touchEnd();
      const end = (await probe(page)).squad;
      const moved = Math.hypot(end[0] - start[0], end[2] - start[2]);
      assert.ok(moved > 0.5, `the squad moved only ${moved}`);
    });

    await t.test('a hidden page stops the game', async () => {
      const setHidden = (hidden) => page.evaluate((h) => {
        Object.defineProperty(document, 'hidden', {configurable: true, get: () => h});
        Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => (h ? 'hidden' : 'visible')});
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
      await setHidden(true);
      assert.equal((await probe(page)).timeScale, 0);
      await setHidden(false);
      await until(page, 'the game going on', (s) => s.timeScale === 1);
    });

    await t.test('reloads offline after one visit', async () => {
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.waitForFunction('navigator.serviceWorker.controller !== null', {timeout: 10000}).catch(async () => {
        await page.reload({waitUntil: 'load'});  // the worker controls pages loaded after it started
      });
      await server.stop();
      await load(page, server.url);
      assert.deepEqual(problems, []);
    });
  } finally {
    await browser.close();
    await server.stop();
  }
});
