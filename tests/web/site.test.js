// Tintora's site in headless Chromium, as a visitor uses it: the painter's
// canvas read back pixel for pixel against the first view that the native
// checker draws with the window's own drawing code, presses and fills,
// what the program writes, the canvas at other sizes and a touch, the book
// with a person's own pictures, and the site with no network.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { cpSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import {
    Browser_start, Canvas_compare, Canvas_squares, Canvas_to_page, Painter_open, Painter_press, Painter_settled,
    Painter_settled_now, Page_now, Picture_text, Redirecting_server_start, Server_start, Square_centre, Swatch_centre,
    Thumbnail_compare, buildDir, siteDir,
} from "./harness.js";

const palette = [[230, 40, 40], [250, 200, 30], [40, 160, 60], [30, 90, 220], [150, 60, 170], [250, 140, 200],
                 [120, 80, 40], [20, 20, 20]];
const fixtures = {
    // No outline inside the ring: one region of 38 x 38 squares.
    empty: Picture_text(palette, "Empty", []),
    // Outline squares (k, k) for k = 1 ... 38, touching only at corners.
    diagonal: Picture_text(palette, "Diagonal", Array.from({ length: 38 }, (_, k) => " ".repeat(k) + "x")),
    // Two characters the reader does not expect, each a "WHAT?" line.
    what: Picture_text(palette, "What", ["  xxXx", "", "  x\tx"]),
    // 32,000 characters the reader does not expect on one line: a "WHAT?"
    // line each, 192,000 bytes in all.
    long: Picture_text(palette, "Long", ["X".repeat(32000)]),
    // A title with letters beyond ASCII, which the desktop book draws too.
    accent: Picture_text(palette, "  Café crème ", [" x", "x x", " x"]),
    // Blank lines before the palette, past what any picture holds.
    endless: "\n".repeat((1 << 20) + 10) + Picture_text(palette, "Endless", []),
};

const work = mkdtempSync(path.join(tmpdir(), "tintora-web-test-"));
const fixtureFile = name => path.join(work, `${name}.txt`);
for (const [name, text] of Object.entries(fixtures))
    writeFileSync(fixtureFile(name), text);

// The native checker's first view of a fixture, as a data address. The
// checker ends with 1 for a picture it warns about (the diagonal's parts
// that touch at corners), 2 for one it cannot read.
function Preview_of(file)
{
    const png = path.join(work, "preview.png");
    const checked = spawnSync(path.join(buildDir, "native/tintora-check"), ["--preview", png, file]);
    assert.ok(checked.status === 0 || checked.status === 1, `tintora-check on ${file}: ${checked.stderr}`);
    return `data:image/png;base64,${readFileSync(png).toString("base64")}`;
}
const Preview_native = name => Preview_of(fixtureFile(name));
const Preview_bundled = name => Preview_of(path.join(siteDir, "pictures", `${name}.txt`));

// The squares a fill from (1, 1) paints on an empty board, in order: row by
// row down the board, snaking left and right.
const snake = [];
for (let j = 1; j <= 38; ++j)
    for (let k = 1; k <= 38; ++k)
        snake.push([j % 2 ? k : 39 - k, j]);

let server;
let chromium;
let page;

before(async () => {
    server = await Server_start();
    chromium = await Browser_start();
    page = await chromium.browser.newPage();
});
after(async () => {
    await chromium?.close();
    await server?.stop();
    rmSync(work, { recursive: true, force: true });
});

// Adds the fixtures `names`, or the files at `files`, with the book's file
// chooser, and waits until the book shows them.
async function Own_add(names, files = names.map(fixtureFile))
{
    await page.goto(server.url);
    await page.waitForSelector("body[data-ready=true]");
    const before = await page.$$eval(".card.own", all => all.length);
    const input = await page.$("#add");
    await input.uploadFile(...files);
    await page.waitForFunction(count => document.body.dataset.ready === "true" &&
                               document.querySelectorAll(".card.own").length >= count, { timeout: 180000 },
                               before + files.length);
}

// The board squares that the press trace names: "x, y" pairs run
// together, each x directly after the previous y.
function Trace_squares(trace)
{
    const numbers = trace.split(", ");
    const pairs = [];
    let x = Number(numbers[0]);
    for (let k = 1; k < numbers.length; ++k) {
        const y = Number(numbers[k].slice(0, 3));
        pairs.push([Math.floor(x / 20), Math.floor((y - 100) / 20)]);
        x = Number(numbers[k].slice(3));
    }
    return pairs;
}

const Text_of = (page, id) => page.$eval(`#${id}`, element => element.textContent);

describe("the painter", () => {
    before(() => Own_add(["empty", "diagonal", "what", "long"]));

    test("every bundled picture's first view is the native one, pixel for pixel", async () => {
        const names = readdirSync(path.join(siteDir, "pictures")).map(file => path.basename(file, ".txt"));
        assert.ok(names.length >= 10);
        for (const name of names) {
            await Painter_open(page, server.url, `picture=${name}&stay`);
            assert.deepEqual(await Canvas_compare(page, Preview_bundled(name)), { differing: 0, first: null }, name);
            assert.equal(await Text_of(page, "stderr"), "", name);
        }
    });

    test("a swatch press selects its colour; the fill spreads square by square in the painter's order", async () => {
        await Painter_open(page, server.url, "picture=empty&own&stay");
        await Painter_press(page, Swatch_centre(2));
        // The selected swatch is inset further: its frame shows where the
        // others already show their colour.
        const swatchEdges = await page.evaluate(() => {
            const context = document.getElementById("canvas").getContext("2d");
            return [0, 1, 2, 3].map(k => [...context.getImageData(k * 100 + 7, 50, 1, 1).data.slice(0, 3)]);
        });
        assert.deepEqual(swatchEdges, [palette[0], palette[1], [50, 50, 50], palette[3]]);

        const start = await Canvas_to_page(page, Square_centre(1, 1));
        const shown = `${palette[2].join(",")}`;
        await page.mouse.click(start.x, start.y);
        const clicked = await Page_now(page);
        // Read back while the fill runs: what is painted is always the
        // start of the order, and the page shows the fill part done.
        let midway = 0;
        for (let done = false; !done;) {
            done = await Painter_settled_now(page, clicked);
            const squares = await Canvas_squares(page);
            const painted = snake.filter(([i, j]) => squares[j * 40 + i] === shown).length;
            assert.deepEqual(snake.slice(0, painted).map(([i, j]) => squares[j * 40 + i]),
                             Array(painted).fill(shown), "the painted squares are the first ones of the order");
            assert.equal(squares.filter(c => c === shown).length, painted, "nothing outside the order is painted");
            if (painted > 0 && painted < snake.length)
                ++midway;
        }
        assert.ok(midway >= 1, `the fill was seen part done ${midway} times`);
        const board = await Canvas_compare(page, Preview_native("empty"), snake, palette[2]);
        // The toolbar differs from the first view by the selection only.
        assert.equal(board.differing, 2 * (91 * 91 - 81 * 81), board.first);
    });

    test("a fill stops at outline squares that touch only at their corners", async () => {
        await Painter_open(page, server.url, "picture=diagonal&own&stay");
        await Painter_press(page, Square_centre(1, 5));
        const below = [];
        for (let j = 1; j <= 38; ++j)
            for (let i = 1; i < j; ++i)
                below.push([i, j]);
        assert.equal(below.length, 703);
        assert.deepEqual(await Canvas_compare(page, Preview_native("diagonal"), below, palette[0]), { differing: 0, first: null });
    });

    test("standard output keeps the WHAT? lines and the press trace, run together", async () => {
        await Painter_open(page, server.url, "picture=what&own&stay");
        assert.equal(await Text_of(page, "stdout"), "WHAT?\nWHAT?\n");
        await Painter_press(page, { x: 410, y: 530 });
        await Painter_press(page, { x: 0, y: 101 });
        await Painter_press(page, Swatch_centre(0));
        assert.equal(await Text_of(page, "stdout"), "WHAT?\nWHAT?\n410, 5300, 101");
    });

    test("of a great deal of output, the page shows the end, as the desktop book keeps it", async () => {
        await Painter_open(page, server.url, "picture=long&own&stay");
        await Painter_press(page, { x: 410, y: 530 });
        const shown = await Text_of(page, "stdout");
        assert.ok(shown.length <= 64 * 1024 && shown.length > 60 * 1024, `${shown.length} characters shown`);
        assert.ok(shown.endsWith("WHAT?\nWHAT?\n410, 530"), shown.slice(-40));
        // From wherever the kept end starts, whole "WHAT?" lines.
        assert.match(shown.slice(shown.indexOf("\n") + 1), /^(WHAT\?\n)+410, 530$/);
        assert.equal(await page.$eval("#stdout", element => element.dataset.cut), "true");
    });

    test("a missing picture is refused with the painter's message, and the page stays", async () => {
        await Painter_open(page, server.url, "picture=nosuch");
        assert.equal(await page.evaluate(() => document.body.dataset.exitStatus), "2");
        assert.equal(await Text_of(page, "stderr"),
                     "Tintora: cannot read the picture file \"nosuch.txt\" in /pictures: No such file or directory\n");
        assert.match(page.url(), /paint\.html\?picture=nosuch$/);
    });

    test("Escape ends the program with status 0 and returns to the book; with &stay the page stays", async () => {
        await Painter_open(page, server.url, "picture=owl&stay");
        await page.keyboard.press("a");
        await page.keyboard.press("Escape");
        await page.waitForFunction(() => document.body.dataset.exitStatus);
        assert.equal(await page.evaluate(() => document.body.dataset.exitStatus), "0");
        assert.equal(await Text_of(page, "stdout"), "", "nothing but the program's own output");

        await Painter_open(page, server.url, "picture=owl");
        await Promise.all([page.waitForNavigation(), page.keyboard.press("Escape")]);
        assert.equal(page.url(), server.url);
        await page.waitForSelector("body[data-ready=true]");
    });

    for (const [size, viewport] of [["small", { width: 360, height: 640 }], ["large", { width: 1700, height: 2000 }]])
        test(`on a ${size} window the canvas keeps its shape and a press lands on its square`, async () => {
            await Painter_open(page, server.url, "picture=empty&own&stay", viewport);
            const shown = await page.$eval("#canvas", canvas => {
                const rect = canvas.getBoundingClientRect();
                return { width: rect.width, height: rect.height };
            });
            const scale = Math.min(viewport.width / 800, viewport.height / 900);
            assert.ok(Math.abs(shown.width - 800 * scale) < 1 && Math.abs(shown.height - 900 * scale) < 1,
                      JSON.stringify(shown));
            await Painter_press(page, Square_centre(20, 21));
            await Painter_press(page, Square_centre(37, 38));
            assert.deepEqual(Trace_squares(await Text_of(page, "stdout")), [[20, 21], [37, 38]]);
            const squares = await Canvas_squares(page);
            assert.equal(squares[38 * 40 + 37], palette[0].join(","), "the pressed region is painted");
        });

    test("a tap on a scaled canvas lands on the square under it", async () => {
        await page.setViewport({ width: 450, height: 600, hasTouch: true, isMobile: true });
        await page.goto(`${server.url}paint.html?picture=diagonal&own&stay`);
        await Painter_settled(page);
        for (const at of [Swatch_centre(3), Square_centre(30, 2)]) {
            const where = await Canvas_to_page(page, at);
            await page.touchscreen.tap(where.x, where.y);
            await Painter_settled(page, await Page_now(page));
        }
        assert.deepEqual(Trace_squares(await Text_of(page, "stdout")), [[30, 2]]);
        const squares = await Canvas_squares(page);
        assert.equal(squares[2 * 40 + 30], palette[3].join(","), "the region above the diagonal is painted");
        assert.equal(squares[30 * 40 + 2], "200,200,200", "the region below it is not");
    });
});

describe("the book", () => {
    test("shows every bundled picture with its title and opens it", async () => {
        await page.setViewport({ width: 1000, height: 800 });
        await page.goto(server.url);
        await page.waitForSelector("body[data-ready=true]");
        const cards = await page.$$eval(".card:not(.own)", all => all.map(card => ({
            title: card.querySelector(".title").textContent,
            href: card.getAttribute("href"),
        })));
        const owl = cards.find(card => card.href === "paint.html?picture=owl");
        assert.equal(owl?.title, "An owl on a branch at night");
        assert.equal(cards.length, readdirSync(path.join(siteDir, "pictures")).length);
        await Promise.all([page.waitForNavigation(), page.click(".card[href='paint.html?picture=owl']")]);
        await Painter_settled(page);
        assert.deepEqual(await Canvas_compare(page, Preview_bundled("owl")), { differing: 0, first: null });
    });

    for (const [size, viewport] of [["phone", { width: 390, height: 844 }], ["desktop", { width: 1280, height: 900 }]])
        test(`on a ${size}-sized window each thumbnail is the desktop book's, shown at the size it is drawn`, async () => {
            await page.setViewport(viewport);
            await page.goto(server.url);
            await page.waitForSelector("body[data-ready=true]");
            await page.waitForFunction(() => [...document.querySelectorAll(".card img")]
                .every(image => image.complete && image.naturalWidth > 0));
            const images = await page.$$eval(".card img", all => all.map(image => {
                const rect = image.getBoundingClientRect();
                return {
                    href: image.closest(".card").getAttribute("href"),
                    src: image.src,
                    sizes: [`${image.naturalWidth}x${image.naturalHeight}`, `${rect.width}x${rect.height}`],
                };
            }));
            assert.ok(images.length >= readdirSync(path.join(siteDir, "pictures")).length);
            for (const image of images)
                assert.deepEqual(image.sizes, ["160x180", "160x180"], `${image.href}: drawn, shown`);
            assert.ok(await page.evaluate(() => document.documentElement.scrollWidth) <= viewport.width,
                      "the cards fit across the window");
            for (const image of images.filter(image => !image.href.endsWith("&own"))) {
                const name = new URLSearchParams(image.href.split("?")[1]).get("picture");
                assert.deepEqual(await Thumbnail_compare(page, image.src, Preview_bundled(name)),
                                 { size: "160x180", differing: 0, first: null }, name);
            }

            // The painter's canvas: smoothed when shrunk to the window,
            // pixel for pixel at its own size.
            await Painter_open(page, server.url, "picture=owl&stay", viewport);
            assert.equal(await page.$eval("#canvas", canvas => getComputedStyle(canvas).imageRendering),
                         size === "phone" ? "auto" : "pixelated");
        });

    test("keeps a person's own pictures across visits, first, with their titles, opens them exactly, and removes them",
         async () => {
        await Own_add(["diagonal", "endless", "accent"]);
        // Each later visit in a page of its own, which shares nothing with
        // the first but the browser's storage for the site.
        const Visit = async () => {
            const visit = await chromium.browser.newPage();
            await visit.setViewport({ width: 1000, height: 800 });
            await visit.goto(server.url);
            await visit.waitForSelector("body[data-ready=true]");
            return visit;
        };
        const later = await Visit();
        try {
            const cards = await later.$$eval(".card", all => all.map(card => ({
                href: card.getAttribute("href"),
                title: card.querySelector(".title").textContent,
                own: card.classList.contains("own"),
                message: card.querySelector(".message")?.textContent ?? "",
            })));
            const own = cards.filter(card => card.own);
            assert.deepEqual(cards.slice(0, own.length).map(card => card.own), Array(own.length).fill(true),
                             "own cards come first");
            // The title line, as the desktop book shows it; the name of a
            // picture the painter refuses, with its message.
            const Own_card = name => own.find(card => card.href === `paint.html?picture=${name}&own`);
            assert.deepEqual([Own_card("diagonal")?.title, Own_card("diagonal")?.message], ["Diagonal", ""]);
            assert.deepEqual([Own_card("accent")?.title, Own_card("accent")?.message], ["Café crème", ""]);
            const refused = own.filter(card => card.href === null);
            assert.deepEqual(refused.map(card => [card.title, card.message]), [["endless",
                "Tintora: cannot read the picture file \"endless.txt\" in /pictures: it goes on for more than 1 MiB " +
                "before its grid ends, far longer than any picture"]]);

            // The own thumbnail is the desktop book's, of the painter's first view.
            const thumbnail = await later.$eval(".card.own[href='paint.html?picture=diagonal&own'] img", image => image.src);
            await Promise.all([later.waitForNavigation(), later.click(".card[href='paint.html?picture=diagonal&own']")]);
            await Painter_settled(later);
            const reference = Preview_native("diagonal");
            assert.deepEqual(await Canvas_compare(later, reference), { differing: 0, first: null });
            assert.deepEqual(await Thumbnail_compare(later, thumbnail, reference), { size: "160x180", differing: 0, first: null });

            await later.goto(server.url);
            await later.waitForSelector("body[data-ready=true]");
            for (const name of ["diagonal", "endless", "accent"]) {
                await later.click(`.card.own[data-picture='${name}'] button.remove`);
                await later.waitForFunction(n => !document.querySelector(`.card.own[data-picture='${n}']`), {}, name);
            }
        } finally {
            await later.close();
        }
        const last = await Visit();
        try {
            const left = await last.$$eval(".card.own", all => all.map(card => card.dataset.picture));
            assert.ok(!left.includes("diagonal") && !left.includes("endless") && !left.includes("accent"), left.join(", "));
        } finally {
            await last.close();
        }
    });

    test("two pictures of one name are both kept; one with a bundled picture's name shows in its place", async () => {
        // Three kites from three files named "kite", and an owl of one's own.
        const files = [["kite.txt", "diagonal"], ["again/kite.txt", "empty"], ["kite.v2.txt", "what"], ["owl.txt", "what"]]
            .map(([file, fixture]) => {
                const where = path.join(work, "named", file);
                mkdirSync(path.dirname(where), { recursive: true });
                writeFileSync(where, fixtures[fixture]);
                return where;
            });
        await Own_add(null, files.slice(0, 1));
        await Own_add(null, files.slice(1));
        const hrefs = await page.$$eval(".card", all => all.map(card => card.getAttribute("href")));
        for (const name of ["kite", "kite-2", "kite-3", "owl"])
            assert.equal(hrefs.filter(href => href === `paint.html?picture=${name}&own`).length, 1, `own ${name}: ${hrefs}`);
        assert.ok(!hrefs.includes("paint.html?picture=owl"), "the bundled owl is not beside the own one");

        // Each is its own file's picture, the first one unchanged.
        for (const [name, file] of [["kite", files[0]], ["kite-2", files[1]], ["kite-3", files[2]], ["owl", files[3]]]) {
            await Painter_open(page, server.url, `picture=${name}&own&stay`);
            assert.deepEqual(await Canvas_compare(page, Preview_of(file)), { differing: 0, first: null }, name);
        }

        await page.goto(server.url);
        await page.waitForSelector("body[data-ready=true]");
        for (const name of ["kite", "kite-2", "kite-3", "owl"]) {
            await page.click(`.card.own[href='paint.html?picture=${name}&own'] button.remove`);
            await page.waitForFunction(n => !document.querySelector(`.card.own[href='paint.html?picture=${n}&own']`), {}, name);
        }
        assert.equal(await page.$$eval(".card[href='paint.html?picture=owl']", all => all.length), 1, "the bundled owl is back");
    });

    test("with the server stopped after a first visit, the book and a picture still open", async () => {
        const offline = await Server_start();
        const visitor = await Browser_start();
        try {
            const tab = await visitor.browser.newPage();
            await tab.goto(offline.url);
            await tab.waitForSelector("body[data-ready=true]");
            await tab.evaluate(() => navigator.serviceWorker.ready);
            await offline.stop();
            await tab.reload();
            await tab.waitForSelector("body[data-ready=true]");
            assert.equal(await tab.$$eval(".card", all => all.length), readdirSync(path.join(siteDir, "pictures")).length);
            await tab.goto(`${offline.url}paint.html?picture=house&stay`);
            await Painter_settled(tab);
            assert.deepEqual(await Canvas_compare(tab, Preview_bundled("house")), { differing: 0, first: null });
        } finally {
            await visitor.close();
            await offline.stop();
        }
    });

    test("on a host that sends x.html on to x, the book and a picture open after a first visit, online and offline", async () => {
        const host = await Redirecting_server_start();
        const visitor = await Browser_start();
        try {
            const tab = await visitor.browser.newPage();
            await tab.goto(`${host.url}index.html`);
            await tab.waitForSelector("body[data-ready=true]");
            await tab.evaluate(() => navigator.serviceWorker.ready);
            for (const online of [true, false]) {
                if (!online)
                    await host.stop();
                await tab.goto(host.url);
                await tab.waitForSelector("body[data-ready=true]");
                assert.equal(await tab.$$eval(".card", all => all.length), readdirSync(path.join(siteDir, "pictures")).length);
                // The book's own address for a picture, and the host's tidy one.
                for (const address of ["paint.html?picture=house&stay", "paint?picture=house&stay"]) {
                    const answer = await tab.goto(`${host.url}${address}`);
                    assert.ok(answer.ok(), `${address} ${online ? "online" : "offline"}: ${answer.status()}`);
                    await Painter_settled(tab);
                    assert.deepEqual(await Canvas_compare(tab, Preview_bundled("house")), { differing: 0, first: null },
                                     `${address} ${online ? "online" : "offline"}`);
                }
            }
        } finally {
            await visitor.close();
            await host.stop();
        }
    });

    test("a new release replaces the kept one on the next visit with a network", async () => {
        // The site as a host serves it, files dated as built.
        const host = mkdtempSync(path.join(tmpdir(), "tintora-web-release-"));
        cpSync(siteDir, path.join(host, "site"), { recursive: true, preserveTimestamps: true });
        const served = await Server_start(host);
        const visitor = await Browser_start();
        try {
            const tab = await visitor.browser.newPage();
            const owlTitle = () => tab.$eval(".card[href='paint.html?picture=owl'] .title", title => title.textContent);
            await tab.goto(served.url);
            await tab.waitForSelector("body[data-ready=true]");
            await tab.evaluate(() => navigator.serviceWorker.ready);
            assert.equal(await owlTitle(), "An owl on a branch at night");

            // The next release: a title changed, so the site's contents,
            // and with them its version, differ.
            const list = path.join(host, "site/pictures.json");
            writeFileSync(list, readFileSync(list, "utf8").replace("An owl on a branch at night", "An owl, awake"));
            const worker = path.join(host, "site/service-worker.js");
            writeFileSync(worker, readFileSync(worker, "utf8").replace(/const siteVersion = "[0-9a-f]+";/,
                                                                       'const siteVersion = "next";'));
            await tab.reload();
            await tab.waitForFunction(() => document.querySelector(".card[href='paint.html?picture=owl'] .title")
                ?.textContent === "An owl, awake", { timeout: 60000 });
            assert.deepEqual(await tab.evaluate(() => caches.keys()), ["tintora-next"]);
        } finally {
            await visitor.close();
            await served.stop();
            rmSync(host, { recursive: true, force: true });
        }
    });
});
