// The browser build played in Debian's Chromium on a phone's viewport, from the site that
// `scripts/web serve` serves at BRICKRUN_URL.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { Phone, launchBrowser, openPage, waitForLine, reportLines } = require('./browser.js');

const site = process.env.BRICKRUN_URL;
const LevelSeconds = 120;  // a level's game time, with room for a slow machine

/// Fraction of the screenshot's pixels that differ from its first pixel.
async function nonUniformShare(page) {
  const png = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    let different = 0;
    for (let i = 0; i < pixels.length; i += 4)
      if (Math.abs(pixels[i] - pixels[0]) + Math.abs(pixels[i + 1] - pixels[1]) +
          Math.abs(pixels[i + 2] - pixels[2]) > 24) ++different;
    return different / (pixels.length / 4);
  }, png);
}

test('the page on a phone', async (t) => {
  const browser = await launchBrowser();
  t.after(() => browser.close());

  await t.test('touch drags start the run and collect bricks; the canvas fills the screen', async () => {
    const context = await browser.createBrowserContext();
    const page = await openPage(context, site + 'index.html?seed=3');
    await waitForLine(page, /Level loaded: level \d+, build index 1$/, 30000);
    const size = await page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      return [canvas.width, canvas.height, window.scrollY];
    });
    assert.deepStrictEqual(size, [Phone.width * 2, Phone.height * 2, 0]);
    // Sweeps from side to side until the level ends.
    const y = Phone.height * 0.75;
    await page.touchscreen.touchStart(Phone.width / 2, y);
    const deadline = Date.now() + LevelSeconds * 1000;
    for (let step = 0; reportLines(page).length === 0 && Date.now() < deadline; ++step) {
      const x = Phone.width / 2 + Math.sin(step / 15) * Phone.width * 0.35;
      await page.touchscreen.touchMove(x, y);
      await new Promise((resolve) => setTimeout(resolve, 30));
    }
    await page.touchscreen.touchEnd();
    const [report] = reportLines(page);
    assert.ok(report, 'the level ended: ' + page.lines.slice(-10).join('\n'));
    assert.ok(report.bricks_collected > 0, JSON.stringify(report));
    await context.close();
  });

  await t.test('a bot level ends with its line, and a reload starts the next level', async () => {
    const context = await browser.createBrowserContext();
    const page = await openPage(context, site + 'index.html?autoplay=1&levels=1&seed=7');
    await waitForLine(page, /Level loaded: level \d+, build index 1$/, 30000);
    await waitForLine(page, /^\{"/, LevelSeconds * 1000);
    await waitForLine(page, /Run ended/, 10000);
    const ended = page.lines.findIndex((line) => /Run ended/.test(line));
    await waitForLine(page, /save written/, 10000, ended);
    assert.ok((await nonUniformShare(page)) > 0.2, 'the screenshot shows the game');

    const seen = page.lines.length;
    await page.reload({ waitUntil: 'load' });
    await waitForLine(page, /Level loaded: level \d+, build index 2$/, 30000, seen);
    await context.close();
  });

  await t.test('the canvas follows a rotation; a second tab on the same save does not play', async () => {
    const context = await browser.createBrowserContext();
    const first = await openPage(context, site + 'index.html');
    await waitForLine(first, /Level loaded: level \d+, build index 1$/, 30000);
    await first.setViewport({ ...Phone, width: Phone.height, height: Phone.width });
    await first.waitForFunction(() => document.getElementById('canvas').width === 1280 &&
                                      document.getElementById('canvas').height === 720, { timeout: 10000 });
    const second = await openPage(context, site + 'index.html');
    await waitForLine(second, /already open in another tab/, 10000);
    assert.ok(!second.lines.some((line) => /Level loaded/.test(line)));
    await context.close();
  });
});
