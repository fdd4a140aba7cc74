// The painter's page: paint.html?picture=NAME runs the painter on the
// bundled picture NAME, paint.html?picture=NAME&own on the person's own
// picture NAME. &keep asks it to keep its colouring, as the desktop book
// does (the book's cards add it): the painter started on its own keeps
// nothing. When the program ends after Escape the page goes back to the
// book, unless the address has &stay; when it ends otherwise (a picture it
// refuses) its message stays in sight. paint.html?received#picture=...
// colours the picture that link carries, keeping nothing.
// paint.html?tried is the maker's Try it (web/draw.js), in a frame over the
// maker: the drawing as it stands, from the tab's session storage, whose
// way back (and Escape) returns to the drawing. A button above
// the canvas goes back to the book: an installed app has no Back button,
// and a tablet no Escape key.
"use strict";

const back = document.getElementById("back");
const trying = new URLSearchParams(location.search).has("tried") && window.parent !== window;
// TRANSLATORS: the way back from trying a picture to the maker, where it is being drawn.
Language_ready.then(() => { back.textContent = trying ? _("Back to the drawing") : _("Back to the book"); });

// The maker's drawing being tried: { name, bytes }.
function Tried_picture()
{
    const text = sessionStorage.getItem("tintora-tried") ?? "";
    return { name: "drawing", bytes: Uint8Array.from(text, c => c.charCodeAt(0)).buffer };
}

async function Picture_bytes(name, own)
{
    if (!name || name.includes("/"))
        return null;
    try {
        if (own) {
            const record = await Own_get(name);
            return record ? record.bytes : null;
        }
        const response = await fetch(`pictures/${encodeURIComponent(name)}.txt`);
        return response.ok ? await response.arrayBuffer() : null;
    } catch (error) {
        console.log(error);
        return null;
    }
}

// Carries what the painter keeps in its memory's colouring file into the
// site's IndexedDB, record `file` of "colourings". Each write is one
// transaction started at once, from the painter's own call, and committed
// at once: nothing waits for it, and the fill has ended before it starts.
// A page closed right after still has it stored: the transaction has been
// handed to the browser, and pagehide commits any not yet finished.
async function Keeper_open(file)
{
    const db = await Own_open();
    // A later release of the site opening a newer database: let it.
    db.onversionchange = () => db.close();
    const record = await new Promise((resolve, reject) => {
        const request = db.transaction("colourings").objectStore("colourings").get(file);
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
    });
    const keeper = {
        text: record?.text,
        stopped: false,
        transaction: null,
        done: Promise.resolve(),
        write(text, unusable) {
            if (this.stopped || text === undefined)
                return;
            this.text = text;
            const transaction = db.transaction("colourings", "readwrite");
            const store = transaction.objectStore("colourings");
            if (unusable !== undefined)
                store.put({ name: `${file}.unusable`, text: unusable, kept: Date.now() });
            store.put({ name: file, text, kept: Date.now() });
            this.transaction = transaction;
            this.done = new Promise(resolve => {
                transaction.oncomplete = () => {
                    document.body.dataset.keptAt = String(performance.now());
                    if (this.transaction === transaction)
                        this.transaction = null;
                    resolve();
                };
                transaction.onerror = transaction.onabort = () => {
                    console.log(`tintora: keeping ${file} failed:`, transaction.error);
                    resolve();
                };
            });
            transaction.commit?.();
        },
        flush() {
            try {
                this.transaction?.commit?.();
            } catch {
                // Committing already.
            }
        },
    };
    for (const event of ["pagehide", "visibilitychange"])
        addEventListener(event, () => {
            if (event === "pagehide" || document.visibilityState === "hidden")
                keeper.flush();
        });
    return keeper;
}

// The picture a link carries, named after its title: { name, bytes }, or
// { message } when the link holds none.
async function Received_picture()
{
    const read = await Link_read(location.href);
    if (!read.bytes)
        return read;
    return { name: Picture_name_from((await Card_read("picture", read.bytes)).title), bytes: read.bytes };
}

async function Paint_start()
{
    const params = new URLSearchParams(location.search);
    const link = params.has("received") ? await Received_picture() : trying ? Tried_picture() : null;
    // The book, with the link's picture shown again when there is one.
    const book = params.has("received") ? `./${location.hash}` : "./";
    back.href = book;
    if (trying)
        back.addEventListener("click", event => {
            event.preventDefault();
            window.parent.Try_end();
        });
    if (link?.message) {
        document.getElementById("stderr").textContent = link.message;
        document.body.dataset.exitStatus = "1";
        return;
    }
    const name = link ? link.name : params.get("picture") || "";
    const own = params.has("own");
    document.title = name ? `${name} - Tintora` : "Tintora";
    const bytes = link ? link.bytes : await Picture_bytes(name, own);
    const file = Colouring_file(name, own);
    const keeper = !link && params.has("keep") && bytes && !name.includes("/") ? await Keeper_open(file) : null;
    if (keeper)
        Actions_show({ name, own, bytes, keeper });
    // How often the painter has found nothing to do, and when it last did
    // (performance.now()): all input given before that moment has been
    // handled.
    let waits = 0;
    const status = await Painter_run({
        canvas: document.getElementById("canvas"),
        name,
        bytes,
        stdout: document.getElementById("stdout"),
        stderr: document.getElementById("stderr"),
        onIdle: () => {
            document.body.dataset.idleAt = String(performance.now());
            document.body.dataset.waits = String(++waits);
        },
        keep: keeper ? { path: `${colouringFolder}/${file}`, text: keeper.text } : undefined,
        onKeep: keeper ? (text, unusable) => keeper.write(text, unusable) : undefined,
    });
    if (keeper)
        await keeper.done;
    document.body.dataset.exitStatus = String(status);
    if (status === 0 && trying)
        window.parent.Try_end();
    else if (status === 0 && !params.has("stay"))
        location.href = book;
}

// Start again, Save image and Print under the canvas, once the picture's
// title is known: a bundled picture's in the person's language, a person's
// own as they wrote it. (The browser's tab keeps the painter's own
// caption, "Tintora".) Start again opens the picture anew, uncoloured.
async function Actions_show({ name, own, bytes, keeper })
{
    await Language_ready;
    const read = (await Card_read(name, bytes)).title;
    const title = own ? read : Title_bundled(read);
    const picture = {
        name, title, own,
        bytes: async () => bytes,
        colouring: async () => {
            await keeper.done;
            return keeper.text;
        },
        stop: async () => {
            keeper.stopped = true;
            await keeper.done;
        },
    };
    document.getElementById("actions").replaceChildren(Picture_actions(picture, true, async () => {
        location.reload();
    }, true));
    document.body.dataset.actions = "true";
}

// The page's own words, once they can be in the person's language. The
// painter does not wait for them: its words are its own.
Language_ready.then(() => {
    // TRANSLATORS: what a screen reader calls the part of the page that
    // shows what the painter wrote.
    document.querySelector(".output").setAttribute("aria-label", _("What the program wrote"));
    // TRANSLATORS: shown above what the painter wrote when there is so
    // much that only its end is kept.
    for (const id of ["stdout", "stderr"])
        document.getElementById(id).dataset.cutNote = _("(only the end is shown)");
});

const canvas = document.getElementById("canvas");
new ResizeObserver(() => Canvas_sharpen(canvas)).observe(canvas);
Paint_start();
