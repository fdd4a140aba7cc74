// The site with a finger, on a tablet held upright (768 x 1024) and on a
// phone (390 x 844): everything a person taps is at least 44 pixels each
// way (a child's fingertip), inside the window, and no page is wider than
// the window, so nothing is cut off or needs the page to be dragged
// sideways. The painter's and the maker's canvas is whole in the window,
// and a tap on a swatch and then on the board colours, as a click does.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import {
    Browser_start, Canvas_squares, Canvas_to_page, Painter_settled, Page_now, Picture_text, Server_start,
    Square_centre, Swatch_centre,
} from "./harness.js";

const finger = 44;
const screens = [
    { name: "tablet", width: 768, height: 1024 },
    { name: "phone", width: 390, height: 844 },
];

const palette = [[230, 40, 40], [250, 200, 30], [40, 160, 60], [30, 90, 220], [150, 60, 170], [250, 140, 200],
                 [120, 80, 40], [20, 20, 20]];
const work = mkdtempSync(path.join(tmpdir(), "tintora-tablet-test-"));
const ownFile = path.join(work, "kite.txt");
writeFileSync(ownFile, Picture_text(palette, "A kite with a very long title that takes two lines", [" x", "x x", " x"]));

let server;
let chromium;

before(async () => {
    server = await Server_start();
    chromium = await Browser_start();
    // One own picture, so that its card's buttons are there to be measured.
    const tab = await chromium.browser.newPage();
    await tab.goto(server.url);
    await tab.waitForSelector("body[data-ready=true]");
    await (await tab.$("#add")).uploadFile(ownFile);
    await tab.waitForFunction(() => document.body.dataset.ready === "true" &&
                              document.querySelectorAll(".card.own").length === 1, { timeout: 180000 });
    await tab.close();
});
after(async () => {
    await chromium?.close();
    await server?.stop();
    rmSync(work, { recursive: true, force: true });
});

async function Finger_tab(screen)
{
    const tab = await chromium.browser.newPage();
    await tab.setViewport({ width: screen.width, height: screen.height, hasTouch: true, isMobile: true,
                            deviceScaleFactor: 2 });
    return tab;
}

// In the page: each visible thing a person taps that is smaller than a
// fingertip or reaches out of the window sideways, and how much wider than
// the window the page is. A file chooser hidden behind its label is
// measured as its label; what is hidden from people (the maker's field that
// brings up the on-screen keyboard) is not measured.
function Too_small_or_cut(finger)
{
    const taps = [...document.querySelectorAll("a[href], button, label, input, select, textarea, [role=button]")];
    const problems = [];
    for (const element of taps) {
        const style = getComputedStyle(element);
        const box = element.getBoundingClientRect();
        if (style.visibility === "hidden" || style.display === "none" || box.width === 0 || box.height === 0 ||
            element.closest("[aria-hidden=true]"))
            continue;
        if (element.tagName === "INPUT" && element.type === "file" && element.labels?.length)
            continue;
        const name = `${element.tagName.toLowerCase()}${element.id ? "#" + element.id : ""} "${element.textContent.trim().slice(0, 30)}"`;
        if (box.width < finger || box.height < finger)
            problems.push(`${name} is ${Math.round(box.width)} x ${Math.round(box.height)}`);
        if (box.left < 0 || box.right > innerWidth + 0.5)
            problems.push(`${name} reaches from ${Math.round(box.left)} to ${Math.round(box.right)} of ${innerWidth}`);
    }
    const wider = document.documentElement.scrollWidth - innerWidth;
    if (wider > 0)
        problems.push(`the page is ${wider} pixels wider than the window`);
    return problems;
}

for (const screen of screens)
    describe(`on a ${screen.name} (${screen.width} x ${screen.height}) with a finger`, () => {
        test("the book's cards and buttons are big enough and in the window", async () => {
            const tab = await Finger_tab(screen);
            await tab.goto(server.url);
            await tab.waitForSelector("body[data-ready=true]");
            const cards = await tab.$$eval(".card", all => all.map(card => {
                const box = card.getBoundingClientRect();
                return { width: box.width, left: box.left, right: box.right };
            }));
            assert.ok(cards.length > 1, "the book shows its cards");
            for (const card of cards) {
                assert.ok(card.left >= 0 && card.right <= screen.width + 0.5,
                          `a card reaches from ${card.left} to ${card.right}`);
                assert.ok(card.width >= finger);
            }
            assert.deepEqual(await tab.evaluate(Too_small_or_cut, finger), []);
            await tab.close();
        });

        test("the painter's canvas is whole in the window, its buttons big enough, and a tap colours", async () => {
            const tab = await Finger_tab(screen);
            await tab.goto(`${server.url}paint.html?picture=kite&own&keep&stay`);
            await Painter_settled(tab);
            const canvas = await tab.$eval("#canvas", element => {
                const box = element.getBoundingClientRect();
                return { left: box.left, top: box.top, right: box.right, bottom: box.bottom };
            });
            assert.ok(canvas.left >= 0 && canvas.top >= 0 && canvas.right <= screen.width + 0.5 &&
                      canvas.bottom <= screen.height + 0.5, `the canvas is at ${JSON.stringify(canvas)}`);
            assert.deepEqual(await tab.evaluate(Too_small_or_cut, finger), []);
            // A swatch is a hundred canvas pixels square: a fingertip at
            // any size the canvas is shown.
            const swatch = await Canvas_to_page(tab, { x: Swatch_centre(3).x - 50, y: 0 });
            const next = await Canvas_to_page(tab, { x: Swatch_centre(3).x + 50, y: 0 });
            assert.ok(next.x - swatch.x >= finger, `a swatch is ${next.x - swatch.x} pixels wide`);
            // Blue, then the one square the kite's outline closes in
            // (column 2, row 2): it is coloured, and the outside is not.
            for (const place of [Swatch_centre(3), Square_centre(2, 2)]) {
                const since = await Page_now(tab);
                const at = await Canvas_to_page(tab, place);
                await tab.touchscreen.tap(at.x, at.y);
                await Painter_settled(tab, since);
            }
            const squares = await Canvas_squares(tab);
            assert.equal(squares[2 * 40 + 2], palette[3].join(","));
            assert.equal(squares[5 * 40 + 5], "200,200,200");
            await tab.close();
        });

        test("the maker's board is whole in the window and the buttons that stand in for its keys big enough",
             async () => {
            const tab = await Finger_tab(screen);
            await tab.goto(`${server.url}draw.html?picture=kite&own`);
            await Painter_settled(tab);
            await tab.waitForSelector("#keys button.save");
            const seen = await tab.evaluate(() => {
                const box = document.getElementById("canvas").getBoundingClientRect();
                return {
                    whole: box.left >= 0 && box.top >= 0 && box.right <= innerWidth + 0.5 && box.bottom <= innerHeight + 0.5,
                    keys: document.querySelectorAll("#keys button").length,
                    // A finger on the board never scrolls the page, so the
                    // buttons must be in sight as it opens.
                    below: [...document.querySelectorAll("#keys button")]
                        .filter(key => key.getBoundingClientRect().bottom > innerHeight + 0.5).map(key => key.textContent),
                };
            });
            assert.equal(seen.whole, true, "the maker's board reaches out of the window");
            assert.ok(seen.keys >= 9, `${seen.keys} buttons stand in for the keys`);
            assert.deepEqual(seen.below, [], "buttons below the window's bottom edge");
            assert.deepEqual(await tab.evaluate(Too_small_or_cut, finger), []);
            await tab.close();
        });
    });
