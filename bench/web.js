// The page's figures in headless Chromium (SwiftShader) on the phone viewport; run by bench/web.
'use strict';
const fs = require('fs');
const os = require('os');
const { Phone, launchBrowser, openPage, waitForLine, reportLines } = require('../web/test/browser.js');

const site = process.env.BRICKRUN_URL;

/// Milliseconds from the start of the page's navigation to the game's first frame.
async function firstFrame(browser) {
  const context = await browser.createBrowserContext();
  const page = await openPage(context, site + 'index.html');
  await page.waitForFunction(() => performance.getEntriesByName('brickrun-first-frame').length > 0,
                             { timeout: 30000 });
  const ms = await page.evaluate(() => performance.getEntriesByName('brickrun-first-frame')[0].startTime);
  await context.close();
  return ms;
}

/// Animation frames per second of each whole second while the bot plays a level, and the median
/// milliseconds per frame of the page's own frame callbacks (the game's frames and its WebGL
/// calls; the rest of a frame's time is the browser's, drawing on SwiftShader in its GPU process).
async function frameRates(browser, viewport = Phone) {
  const context = await browser.createBrowserContext();
  const page = await openPage(context, null, viewport);
  await page.evaluateOnNewDocument(() => {
    window.callbackMs = new Map();  // frame time -> milliseconds in callbacks
    const request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => request((time) => {
      const start = performance.now();
      callback(time);
      window.callbackMs.set(time, (window.callbackMs.get(time) || 0) + performance.now() - start);
    });
  });
  await page.goto(site + 'index.html?autoplay=1&levels=1&seed=7', { waitUntil: 'load' });
  await waitForLine(page, /Level loaded/, 30000);
  await page.evaluate(() => {
    window.frameTimes = [];
    window.callbackMs.clear();
    const count = (time) => { window.frameTimes.push(time); requestAnimationFrame(count); };
    requestAnimationFrame(count);
  });
  await waitForLine(page, /^\{"/, 180000);
  const times = await page.evaluate(() => window.frameTimes);
  const callbacks = (await page.evaluate(() => [...window.callbackMs.values()])).sort((a, b) => a - b);
  const [report] = reportLines(page);
  await context.close();
  const rates = [];
  for (let second = times[0]; second + 1000 <= times[times.length - 1]; second += 1000)
    rates.push(times.filter((t) => t >= second && t < second + 1000).length);
  return { rates, report, callbackMs: callbacks[Math.floor(callbacks.length / 2)] };
}

async function botLevels(browser, levels, seed) {
  const context = await browser.createBrowserContext();
  const page = await openPage(context, `${site}index.html?autoplay=1&levels=${levels}&seed=${seed}`);
  await waitForLine(page, /Run ended/, levels * 120000);
  const lines = page.lines.filter((text) => text.startsWith('{"'));
  await context.close();
  return lines;
}

(async () => {
  const browser = await launchBrowser();
  try {
    console.log(`cores ${os.cpus().length}`);
    const starts = [];
    for (let i = 0; i < 3; ++i) starts.push(await firstFrame(browser));
    console.log(`first frame after ${starts.map((ms) => ms.toFixed(0)).join(', ')} ms ` +
                `(best ${Math.min(...starts).toFixed(0)}; within 1.5 s: ${Math.min(...starts) < 1500 ? 'yes' : 'NO'})`);
    for (const ratio of [2, 1]) {
      const { rates, report, callbackMs } = await frameRates(browser, { ...Phone, deviceScaleFactor: ratio });
      const sorted = [...rates].sort((a, b) => a - b);
      console.log(`frames per second over ${rates.length} s of the bot's level 1 at 360x640, device pixel ratio ${ratio}: ` +
                  `median ${sorted[Math.floor(sorted.length / 2)]}, lowest ${sorted[0]}, last 5 s ${rates.slice(-5).join(' ')}; ` +
                  `bricks collected ${report.bricks_collected}, carried to the finish ${report.bricks_at_finish}; ` +
                  `the page's frame callbacks ${callbackMs.toFixed(1)} ms a frame (median)`);
    }
    console.log(`load average ${os.loadavg().map((load) => load.toFixed(1)).join(' ')}`);
    const native = process.env.NATIVE_REPORT;
    if (native) {
      const expected = fs.readFileSync(native, 'utf8').trim().split('\n');
      const got = await botLevels(browser, expected.length, process.env.SEED || 7);
      const same = got.length === expected.length && got.every((line, i) => line === expected[i]);
      console.log(`bot report over ${expected.length} levels: ${same ? 'identical to' : 'DIFFERENT from'} the native build's`);
      if (!same) for (let i = 0; i < Math.max(got.length, expected.length); ++i)
        if (got[i] !== expected[i]) console.log(`  level ${i + 1}\n    web    ${got[i]}\n    native ${expected[i]}`);
    }
  } finally {
    await browser.close();
  }
})().catch((error) => { console.error(error); process.exit(1); });
