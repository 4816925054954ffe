// Lighthouse's performance score of the page (the version pinned in
// package.json), desktop and mobile, in Debian's Chromium, headless: the
// median of `runs` each, with what weighs most (first and largest
// contentful paint, total blocking time, layout shift).
import * as chromeLauncher from 'chrome-launcher';
import lighthouse from 'lighthouse';
import desktopConfig from 'lighthouse/core/config/desktop-config.js';

const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

export async function lighthouseScores(url, runs = 3) {
  const chrome = await chromeLauncher.launch({
    chromePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    chromeFlags: ['--headless=new', '--no-sandbox', '--disable-gpu'],
  });
  try {
    const scores = {};
    for (const [name, config] of [['desktop', desktopConfig], ['mobile', undefined]]) {
      const results = [];
      for (let run = 0; run < runs; run++) {
        const { lhr } = await lighthouse(url, { port: chrome.port, output: 'json', logLevel: 'error', onlyCategories: ['performance'] }, config);
        const audit = id => lhr.audits[id].numericValue;
        results.push({
          score: Math.round(lhr.categories.performance.score * 100),
          fcp: audit('first-contentful-paint'), lcp: audit('largest-contentful-paint'),
          tbt: audit('total-blocking-time'), cls: audit('cumulative-layout-shift'),
        });
      }
      scores[name] = Object.fromEntries(Object.keys(results[0]).map(key => [key, median(results.map(r => r[key]))]));
    }
    return scores;
  } finally {
    await chrome.kill();
  }
}

// node lighthouse.mjs URL: the scores alone.
if (import.meta.url === `file://${process.argv[1]}`) console.log(JSON.stringify(await lighthouseScores(process.argv[2], 1), null, 1));
