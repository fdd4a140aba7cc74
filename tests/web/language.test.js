// The site in the visitor's language, in headless Chromium set to it: the
// book's and the painter's words in German and in Russian, English for a
// language the site does not have, no English shown first on a German
// visit, the painter's canvas and the thumbnails the same in every
// language, and German with the server gone after a first visit.
// Photographs of the book and the painter in English and in German are
// left in DIR/language-*.png.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { Browser_start, Painter_open, Painter_press, Picture_text, Server_start, Square_centre, Swatch_centre, buildDir,
         siteDir } from "./harness.js";

const top = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");

// A catalogue's translations, {English: translation}, read from its .po
// file (each string on one or more quoted lines).
function Po_read(file)
{
    const table = {};
    const Unquote = lines => lines.map(line => JSON.parse(line.replace(/^(msgid|msgstr)\s+/, ""))).join("");
    for (const entry of readFileSync(file, "utf8").split(/\n\s*\n/)) {
        const lines = entry.split("\n").filter(line => !line.startsWith("#") && line.trim());
        const at = lines.findIndex(line => line.startsWith("msgstr"));
        if (at < 1 || !lines[0].startsWith("msgid "))
            continue;
        const english = Unquote(lines.slice(0, at));
        if (english)
            table[english] = Unquote(lines.slice(at));
    }
    return table;
}

const titlesDe = Po_read(path.join(top, "po/pictures/de.po"));
const titlesRu = Po_read(path.join(top, "po/pictures/ru.po"));
const house = "A house with a tree, a garden path and the sun";
const houseDe = titlesDe[house];
const palette = [[230, 40, 40], [250, 200, 30], [40, 160, 60], [30, 90, 220], [150, 60, 170], [250, 140, 200],
                 [120, 80, 40], [20, 20, 20]];
const work = mkdtempSync(path.join(tmpdir(), "tintora-web-language-"));
const boat = path.join(work, "boat.txt");
writeFileSync(boat, Picture_text(palette, "A boat", [" x", "x x", " x"]));

// The words a person reads, by language: the site's own, as the catalogues
// give them; the painter's and the pictures' titles stay as they are.
const words = {
    en: {
        lang: "en", add: "Add a picture", hint: "Pick a picture to colour, or drop a picture file (.txt) on the page.",
        again: "Start again", save: "Save image", print: "Print", share: "Share", remove: "Remove", removeLabel: "Remove A boat",
        coloured: "Coloured", question: `Start ${house} again?`, saveLabel: `Save image: ${house}`,
        output: "What the program wrote", cut: "(only the end is shown)", manifest: "manifest.webmanifest",
    },
    de: {
        lang: "de", add: "Bild hinzufügen",
        hint: "Such dir ein Bild zum Ausmalen aus, oder zieh eine Bilddatei (.txt) auf die Seite.",
        again: "Neu anfangen", save: "Bild speichern", print: "Drucken", share: "Teilen", remove: "Entfernen",
        removeLabel: "A boat entfernen",
        coloured: "Ausgemalt", question: `„${houseDe}“ neu anfangen?`, saveLabel: `Bild speichern: ${houseDe}`,
        output: "Was das Programm geschrieben hat", cut: "(nur das Ende wird gezeigt)", manifest: "manifest.de.webmanifest",
    },
};

let server;
const browsers = {};
before(async () => {
    server = await Server_start();
    for (const [name, languages] of [["en", "en-US,en"], ["de", "de-DE,de"], ["ru", "ru-RU,ru"], ["ja", "ja-JP,ja"]])
        browsers[name] = await Browser_start({ languages });
});
after(async () => {
    for (const browser of Object.values(browsers))
        await browser.close();
    await server?.stop();
    rmSync(work, { recursive: true, force: true });
});

// From the page's first moment, every text and label it shows, each time
// it changes: whatever a person could have seen, however briefly.
function Texts_watch()
{
    window.textsShown = [];
    const look = () => {
        const root = document.documentElement;
        if (!root)
            return;
        window.textsShown.push(root.textContent,
                               ...[...root.querySelectorAll("[aria-label], [title]")]
                                   .map(element => `${element.getAttribute("aria-label")} ${element.title}`));
    };
    new MutationObserver(look).observe(document, { subtree: true, childList: true, characterData: true, attributes: true });
}

async function Book_open(tab, base = server.url)
{
    await tab.goto(base);
    await tab.waitForSelector("body[data-ready=true]");
}

// The book's words, with those of the house's card and of the own picture's.
const Book_words = tab => tab.evaluate(() => {
    const card = document.querySelector(".card[data-picture='house']");
    const own = document.querySelector(".card.own .remove");
    return {
        lang: document.documentElement.lang,
        add: document.querySelector(".add .words").textContent,
        hint: document.querySelector(".hint").textContent,
        save: card.querySelector("button.save").textContent,
        saveLabel: card.querySelector("button.save").getAttribute("aria-label"),
        print: card.querySelector("button.print").textContent,
        again: card.querySelector("button.again")?.textContent,
        coloured: card.querySelector(".kept")?.title,
        remove: own?.textContent,
        removeLabel: own?.getAttribute("aria-label"),
        manifest: document.querySelector("link[rel=manifest]").getAttribute("href"),
    };
});

// The painter's page's words, once its buttons show.
async function Painter_words(tab)
{
    await tab.waitForSelector("body[data-actions=true]");
    return tab.evaluate(() => ({
        lang: document.documentElement.lang,
        buttons: [...document.querySelectorAll("#actions button")].map(button => button.textContent),
        output: document.querySelector(".output").getAttribute("aria-label"),
        cut: document.getElementById("stdout").dataset.cutNote,
    }));
}

// On a visit in another language, none of the site's English words has
// shown on the page in `tab` since it opened.
async function English_not_shown(tab, language)
{
    if (language === "en")
        return;
    const shown = (await tab.evaluate(() => window.textsShown)).join("\n");
    assert.ok(shown.length > 0, "the page's texts were watched");
    for (const key of ["add", "hint", "again", "save", "print", "remove", "coloured", "output"])
        assert.ok(!shown.includes(words.en[key]), `"${words.en[key]}" was shown on a visit in ${language}: ${tab.url()}`);
}

const Pick = (from, keys) => Object.fromEntries(keys.map(key => [key, from[key]]));
const Element_photo = async (tab, selector) => Buffer.from(await (await tab.$(selector)).screenshot());

describe("the site in the visitor's language", () => {
    test("the catalogue is picked from the browser's languages in order", async () => {
        const tab = await browsers.en.browser.newPage();
        await Book_open(tab);
        const cases = [
            [["de-DE", "de"], "de"], [["de-AT"], "de"], [["pt-BR"], "pt_BR"], [["pt"], "pt_BR"], [["uk-UA"], "uk"],
            [["es-419"], "es"], [["ja-JP", "fr-CA", "de"], "fr"], [["en-GB", "de"], ""], [["ja"], ""], [[], ""],
            [["zh-Hant-TW", "RU"], "ru"],
        ];
        for (const [asked, picked] of cases)
            assert.equal(await tab.evaluate(asked => Language_pick(asked, siteLanguages), asked), picked,
                         JSON.stringify(asked));
        await tab.close();
    });

    test("the book and the painter speak German in a German browser, and never English first; pictures stay the same",
         async () => {
        const photos = {};
        for (const language of ["en", "de"]) {
            const tab = await browsers[language].browser.newPage();
            await tab.setViewport({ width: 1280, height: 900 });
            await tab.evaluateOnNewDocument(Texts_watch);
            await Book_open(tab);
            await (await tab.$("#add")).uploadFile(boat);
            await tab.waitForFunction(() => document.body.dataset.ready === "true" && document.querySelector(".card.own"),
                                      { timeout: 180000 });
            // A colouring kept, so that the card has its mark and Start again.
            await Painter_open(tab, server.url, "picture=house&keep&stay");
            const said = words[language];
            assert.deepEqual(await Painter_words(tab), { lang: said.lang, buttons: [said.again, said.save, said.print, said.share],
                                                         output: said.output, cut: said.cut }, language);
            await English_not_shown(tab, language);
            await Painter_press(tab, Swatch_centre(2));
            await Painter_press(tab, Square_centre(1, 1));
            await tab.waitForFunction(() => document.body.dataset.keptAt);
            photos[`${language} painter canvas`] = await Element_photo(tab, "#canvas");
            photos[`${language} painter actions`] = await Element_photo(tab, "#actions");
            await tab.screenshot({ path: path.join(buildDir, `language-painter-${language}.png`) });

            await tab.setViewport({ width: 1280, height: 900 });
            await Book_open(tab);
            await tab.screenshot({ path: path.join(buildDir, `language-book-${language}.png`) });
            photos[`${language} book header`] = await Element_photo(tab, "header");
            photos[`${language} book hint`] = await Element_photo(tab, ".hint");
            const keys = ["lang", "add", "hint", "save", "saveLabel", "print", "again", "coloured", "remove",
                          "removeLabel", "manifest"];
            assert.deepEqual(await Book_words(tab), Pick(words[language], keys), language);
            const asked = new Promise(resolve => tab.once("dialog", dialog => {
                resolve(dialog.message());
                dialog.dismiss();
            }));
            await tab.click(".card[data-picture='house'] button.again");
            assert.equal(await asked, words[language].question, language);
            await English_not_shown(tab, language);
            // The thumbnails as drawn: shown, they may land a fraction of a
            // pixel apart as longer words make a row of cards taller.
            for (const name of ["owl", "house"])
                photos[`${language} book ${name}`] = await tab.$eval(`.card[data-picture='${name}'] img`, image => image.src);
            await tab.close();
        }
        // The words differ; what the painter and the book draw does not.
        for (const part of ["book header", "book hint", "painter actions"])
            assert.notDeepEqual(photos[`de ${part}`], photos[`en ${part}`], part);
        for (const part of ["painter canvas", "book owl", "book house"])
            assert.deepEqual(photos[`de ${part}`], photos[`en ${part}`], part);
    });

    test("Russian is in Cyrillic; a language the site does not have is English", async () => {
        const cyrillic = /^[\u0400-\u04FF «»(),.:?{}\s]+$/u;
        const ru = await browsers.ru.browser.newPage();
        await Book_open(ru);
        const book = await Book_words(ru);
        assert.equal(book.lang, "ru");
        assert.equal(book.hint, "Выбери картинку, чтобы раскрасить, или перетащи файл картинки (.txt) на страницу.");
        for (const said of [book.add, book.save, book.print])
            assert.match(said, cyrillic);
        await Painter_open(ru, server.url, "picture=owl&keep&stay");
        const painter = await Painter_words(ru);
        for (const said of [...painter.buttons, painter.output])
            assert.match(said, cyrillic);
        await ru.close();

        const ja = await browsers.ja.browser.newPage();
        await Book_open(ja);
        assert.deepEqual(Pick(await Book_words(ja), ["lang", "add", "hint", "save", "print", "manifest"]),
                         Pick(words.en, ["lang", "add", "hint", "save", "print", "manifest"]));
        await ja.close();
    });

    test("with the server stopped after a first visit, the book and the painter are still in German", async () => {
        const offline = await Server_start();
        const visitor = await Browser_start({ languages: "de-DE,de" });
        try {
            const tab = await visitor.browser.newPage();
            await Book_open(tab, offline.url);
            await tab.evaluate(() => navigator.serviceWorker.ready);
            await offline.stop();
            await tab.reload();
            await tab.waitForSelector("body[data-ready=true]");
            assert.deepEqual(Pick(await Book_words(tab), ["lang", "add", "hint", "save", "print"]),
                             Pick(words.de, ["lang", "add", "hint", "save", "print"]));
            await Painter_open(tab, offline.url, "picture=tree&keep&stay");
            assert.deepEqual((await Painter_words(tab)).buttons, [words.de.again, words.de.save, words.de.print, words.de.share]);
            // The browser set to another language while offline: every
            // language was kept on the first visit.
            const session = await tab.createCDPSession();
            await session.send("Emulation.setUserAgentOverride",
                                { userAgent: await visitor.browser.userAgent(), acceptLanguage: "uk-UA,uk" });
            await Book_open(tab, offline.url);
            assert.deepEqual(Pick(await Book_words(tab), ["lang", "add", "save"]),
                             { lang: "uk", add: "Додати малюнок", save: "Зберегти" });
        } finally {
            await visitor.close();
            await offline.stop();
        }
    });

    test("a catalogue that cannot be had leaves the site in English, not without words", async () => {
        const visitor = await Browser_start({ languages: "de-DE,de" });
        try {
            const tab = await visitor.browser.newPage();
            await tab.setRequestInterception(true);
            tab.on("request", request => request.url().endsWith("/language/de.json") ? request.abort() : request.continue());
            await Book_open(tab);
            assert.deepEqual(Pick(await Book_words(tab), ["lang", "add", "hint", "save"]),
                             Pick(words.en, ["lang", "add", "hint", "save"]));
        } finally {
            await visitor.close();
        }
    });
});

// Own pictures for the titles' tests: one whose title reads as a bundled
// picture's English title does (it stays as its maker wrote it, in every
// language), one in Chinese, which the site's letters do not have.
const apple = "A red apple with a leaf";
const ownApple = path.join(work, "my-apple.txt");
writeFileSync(ownApple, Picture_text(palette, apple, ["xx", "xx"]));
const ownChinese = path.join(work, "cat-zh.txt");
const chinese = "小猫在睡觉";
writeFileSync(ownChinese, Picture_text(palette, chinese, [" x ", "xxx"]));

// Every letter of Russian and Ukrainian, and the Greek ones Andika has
// (those of phonetics: it has no τ, no ά), which the site's letters keep.
const cyrillic = "АБВГҐДЕЁЄЖЗИІЇЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгґдеёєжзиіїйклмнопрстуфхцчшщъыьэюя";
const greek = "ΓΔΘΞΠΨΩαβγδθλμπρσφχω";

// Every card's title: { name (own): title }.
const Card_titles = tab => tab.$$eval(".card", cards => Object.fromEntries(cards.map(card =>
    [`${card.dataset.picture}${card.classList.contains("own") ? " (own)" : ""}`,
     card.querySelector(".title").textContent])));

describe("the bundled pictures' titles and the site's letters in the visitor's language", () => {
    test("a bundled card's title is its translation, an own picture's title as written, in the book and the painter",
         async () => {
        const bundled = JSON.parse(readFileSync(path.join(siteDir, "pictures.json"), "utf8"));
        for (const [language, languages, titles] of [["de", "de-DE,de", titlesDe], ["ru", "ru-RU,ru", titlesRu]]) {
            const visitor = await Browser_start({ languages });
            try {
                const tab = await visitor.browser.newPage();
                await tab.setViewport({ width: 1280, height: 900 });
                await Book_open(tab);
                await (await tab.$("#add")).uploadFile(ownApple, ownChinese);
                await tab.waitForFunction(() => document.body.dataset.ready === "true" &&
                                          document.querySelectorAll(".card.own").length === 2, { timeout: 180000 });
                const want = Object.fromEntries(bundled.map(picture => [picture.name, titles[picture.title]]));
                assert.ok(Object.values(want).every(title => title), `every bundled title has a ${language} translation`);
                want["my-apple (own)"] = apple;
                want["cat-zh (own)"] = chinese;
                assert.deepEqual(await Card_titles(tab), want, language);
                await tab.screenshot({ path: path.join(buildDir, `language-titles-${language}.png`) });

                // The painter's page: the words that name the picture (its
                // buttons' labels, Start again's question, the printed
                // page's heading); the tab keeps the painter's caption.
                for (const [query, title] of [["picture=apple&keep&stay", titles[apple]],
                                              ["picture=my-apple&own&keep&stay", apple]]) {
                    await Painter_open(tab, server.url, query);
                    await tab.waitForSelector("body[data-actions=true]");
                    await tab.evaluate(() => { window.print = () => { document.body.dataset.printed = "yes"; }; });
                    const asked = new Promise(resolve => tab.once("dialog", dialog => {
                        resolve(dialog.message());
                        dialog.dismiss();
                    }));
                    await tab.click("#actions button.again");
                    await tab.click("#actions button.print");
                    await tab.waitForSelector("body[data-printed=yes]");
                    const shown = await tab.evaluate(() => ({
                        tab: document.title,
                        save: document.querySelector("#actions button.save").getAttribute("aria-label"),
                        printed: document.querySelector("#print h1").textContent,
                    }));
                    assert.ok(shown.save.endsWith(title), `${query}: ${shown.save}`);
                    assert.ok((await asked).includes(title), `${query}: ${await asked}`);
                    assert.deepEqual([shown.tab, shown.printed], ["Tintora", title], query);
                }
            } finally {
                await visitor.close();
            }
        }
    });

    test("the site writes in its letters, fetched once and kept offline; Cyrillic and Greek in them, Chinese still shown",
         async () => {
        const offline = await Server_start();
        const visitor = await Browser_start({ languages: "de-DE,de" });
        try {
            const tab = await visitor.browser.newPage();
            const fetched = [];
            tab.on("requestfinished", request => fetched.push(new URL(request.url()).pathname));
            await tab.setViewport({ width: 1280, height: 900 });
            await Book_open(tab, offline.url);
            await (await tab.$("#add")).uploadFile(ownChinese);
            await tab.waitForFunction(() => document.body.dataset.ready === "true" && document.querySelector(".card.own"),
                                      { timeout: 180000 });
            const Letters = () => tab.evaluate(async (chinese, cyrillic, greek) => {
                await document.fonts.ready;
                const title = document.querySelector(".card .title");
                const faces = [...document.fonts].filter(face => face.family.replace(/"/g, "") === "Tintora Letters")
                    .map(face => `${face.weight} ${face.status}`).sort();
                // Drawn in the site's letters, else in the fallback alone:
                // a letter the font has draws at its own width.
                const context = document.createElement("canvas").getContext("2d");
                const Width = (font, text) => {
                    context.font = font;
                    return context.measureText(text).width;
                };
                const Drawn = (font, text) => {
                    const canvas = document.createElement("canvas");
                    canvas.width = 200;
                    canvas.height = 40;
                    const draw = canvas.getContext("2d");
                    draw.font = font;
                    draw.fillText(text, 4, 30);
                    return draw.getImageData(0, 0, 200, 40).data.join();
                };
                const own = [...document.querySelectorAll(".card.own .title")].find(element => element.textContent === chinese);
                const empty = document.createElement("span");
                empty.className = "title";
                own.after(empty);
                const widths = [own.getBoundingClientRect().width, empty.getBoundingClientRect().width];
                empty.remove();
                const titleFont = `bold 16px ${getComputedStyle(own).fontFamily}`;
                return {
                    family: getComputedStyle(title).fontFamily,
                    button: getComputedStyle(document.querySelector(".card button")).fontFamily,
                    faces,
                    covers: document.fonts.check("16px \"Tintora Letters\"", "Кошка γάτα") &&
                            document.fonts.check("bold 16px \"Tintora Letters\"", "Кошка γάτα"),
                    // Each letter alone: one the letters lack falls to the
                    // fallback and comes out at its width.
                    notInLetters: [...cyrillic + greek].filter(letter =>
                        Width("100px \"Tintora Letters\", monospace", letter) === Width("100px monospace", letter)).join(""),
                    chineseWidths: widths,
                    // Not the box of a character no font has (U+0378 is none).
                    chineseNotBoxes: Drawn(titleFont, chinese) !== Drawn(titleFont, "\u0378".repeat(chinese.length)),
                };
            }, chinese, cyrillic, greek);
            const want = {
                family: "\"Tintora Letters\", Andika, system-ui, sans-serif",
                button: "\"Tintora Letters\", Andika, system-ui, sans-serif",
                faces: ["400 loaded", "700 loaded"], covers: true, notInLetters: "",
                chineseNotBoxes: true,
            };
            const online = await Letters();
            assert.ok(online.chineseWidths[0] > online.chineseWidths[1] + 40, `Chinese title shown: ${online.chineseWidths}`);
            assert.deepEqual({ ...online, chineseWidths: undefined }, { ...want, chineseWidths: undefined });
            for (const face of ["/letters-regular.woff2", "/letters-bold.woff2"])
                assert.equal(fetched.filter(file => file === face).length, 1, `${face} fetched once: ${fetched}`);

            // A later visit with no server: the letters come from what the
            // service worker kept, not the browser's HTTP cache.
            await tab.evaluate(() => navigator.serviceWorker.ready);
            await offline.stop();
            await tab.setCacheEnabled(false);
            await Book_open(tab, offline.url);
            const kept = await Letters();
            assert.deepEqual({ ...kept, chineseWidths: undefined }, { ...want, chineseWidths: undefined });
        } finally {
            await visitor.close();
            await offline.stop();
        }
    });
});
