// Figures for the site in the visitor's language (scripts/bench-web runs
// this): the time from opening the book to its first words shown, in an
// English and in a German browser, on a first visit and again from the
// offline cache, each from a fresh profile; the German catalogue is one
// fetch more before any word shows.
import { Browser_start, Server_start } from "./harness.js";

const repeats = Number(process.env.TINTORA_BENCH_REPEATS || 3);

// From the page's first moment: when the hint below the header first has words.
function Words_watch()
{
    new MutationObserver((records, observer) => {
        if (document.querySelector(".hint")?.textContent) {
            window.benchWords = performance.now();
            observer.disconnect();
        }
    }).observe(document, { subtree: true, childList: true, characterData: true });
}

const Median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const server = await Server_start();
try {
    for (const [language, languages] of [["English", "en-US,en"], ["German", "de-DE,de"]]) {
        const first = [];
        const again = [];
        for (let run = 0; run < repeats; ++run) {
            const chromium = await Browser_start({ languages });
            try {
                const page = await chromium.browser.newPage();
                await page.evaluateOnNewDocument(Words_watch);
                for (const times of [first, again]) {
                    await page.goto(server.url);
                    await page.waitForFunction(() => window.benchWords);
                    times.push(await page.evaluate(() => window.benchWords));
                    await page.evaluate(() => navigator.serviceWorker.ready);
                }
            } finally {
                await chromium.close();
            }
        }
        console.log(`the book's first words in ${language}: first visit ${Median(first).toFixed(0)} ms, ` +
                    `again (offline cache) ${Median(again).toFixed(0)} ms (median of ${repeats})`);
    }
} finally {
    await server.stop();
}
