// Shared by the browser test and the bench: Debian's Chromium, headless, with WebGL 2 on
// SwiftShader, and pages on a phone's viewport (360 x 640 CSS pixels at device pixel ratio 2,
// touch) whose console lines are kept.
'use strict';
const puppeteer = require('puppeteer-core');

const Phone = { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

async function launchBrowser() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
                '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium refuses root otherwise
  return puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args });
}

/// A page on the phone viewport; page.lines holds every console line so far.
async function openPage(browser, url, viewport = Phone) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.lines = [];
  page.on('console', (message) => page.lines.push(message.text()));
  page.on('pageerror', (error) => page.lines.push('pageerror: ' + error.message));
  if (url) await page.goto(url, { waitUntil: 'load' });
  return page;
}

/// Waits for a console line matching `pattern` after the first `from` lines; returns it.
async function waitForLine(page, pattern, timeoutMs, from = 0) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const line = page.lines.slice(from).find((text) => pattern.test(text));
    if (line !== undefined) return line;
    if (Date.now() > deadline)
      throw new Error(`no console line like ${pattern} within ${timeoutMs} ms; last lines:\n` +
                      page.lines.slice(-15).join('\n'));
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

/// The level report's JSON lines among the console lines.
function reportLines(page) {
  return page.lines.filter((text) => text.startsWith('{"')).map((text) => JSON.parse(text));
}

module.exports = { Phone, launchBrowser, openPage, waitForLine, reportLines };
