// The picture maker's page: draw.html starts a new picture,
// draw.html?picture=NAME a copy of the bundled picture NAME, and
// draw.html?picture=NAME&own the person's own picture NAME, to change in
// place. The maker is the desktop's own (tintora-draw.js); this page only
// carries files between it and the site: the person's own pictures (and
// the colourings kept of them) go into its memory before it starts, so that
// it asks before a save would replace one, and each file it saves is kept
// as an own picture, the record the book's "Add a picture" makes. A finger
// or a pen draws as the left button does (Erase: the right one), and the
// buttons beside the board press the maker's keys for a screen without a
// keyboard.
"use strict";

const back = document.getElementById("back");
const board = document.getElementById("board");
const canvas = document.getElementById("canvas");
const typing = document.getElementById("typing");
const ownFolder = "/My pictures";
const bundledFolder = "/pictures";

// --- The maker's keys ---------------------------------------------------------
// A key as the keyboard gives it, to the document, where the maker listens:
// `keyCode` (the browser's), Control held with it when `control`, and the
// character it types when `text`.
function Key_send(keyCode, { control = false, text = "" } = {})
{
    const fire = (type, init, code) => {
        const event = new KeyboardEvent(type, { bubbles: true, cancelable: true, ...init });
        // Older browsers leave the legacy codes out of a made event.
        Object.defineProperty(event, "keyCode", { get: () => code });
        Object.defineProperty(event, "which", { get: () => code });
        if (type === "keypress")
            Object.defineProperty(event, "charCode", { get: () => code });
        document.dispatchEvent(event);
    };
    if (control)
        fire("keydown", { key: "Control", ctrlKey: true }, 17);
    fire("keydown", { ctrlKey: control }, keyCode);
    if (text)
        fire("keypress", {}, text.codePointAt(0));
    fire("keyup", { ctrlKey: control }, keyCode);
    if (control)
        fire("keyup", { key: "Control" }, 17);
    // When, by the page's clock, the maker was last given keys.
    document.body.dataset.keysAt = String(performance.now());
}

// An on-screen keyboard is brought up by a field that has the focus; what
// it types goes to the maker as keys. (A real keyboard's keys reach the
// maker themselves: the field takes none of them.) The on-screen
// keyboard's own key events name no key (229, "Unidentified"): kept from
// the maker, which would take 229 for a letter.
let keyFromKeyboard = false;
const Key_unnamed = event => event.keyCode === 229 || event.key === "Unidentified";
typing.addEventListener("keydown", event => {
    keyFromKeyboard = !Key_unnamed(event);
    if (!keyFromKeyboard)
        event.stopPropagation();
});
typing.addEventListener("keyup", event => {
    if (Key_unnamed(event))
        event.stopPropagation();
});
typing.addEventListener("beforeinput", event => {
    event.preventDefault();
    if (keyFromKeyboard) {
        keyFromKeyboard = false;
        return;
    }
    if (event.inputType === "deleteContentBackward")
        return Key_send(8);
    if (event.inputType === "insertLineBreak" || event.inputType === "insertParagraph")
        return Key_send(13);
    for (const character of event.data ?? "")
        Key_send(0, { text: character });
});
const Typing_start = () => typing.focus({ preventScroll: true });

// --- Fingers and pens ------------------------------------------------------------
// Each touch or pen stroke reaches the maker as the mouse's: the left
// button, or the right one while erasing. The page never scrolls or zooms
// under them (touch-action: none in site.css, and the touch events stop
// here). Every position the browser saw is passed on, so a quick stroke
// has no gaps.
let erasing = false;
let pointer = null;

function Mouse_send(type, at)
{
    canvas.dispatchEvent(new MouseEvent(type, {
        bubbles: true, cancelable: true, view: window,
        clientX: at.clientX, clientY: at.clientY, screenX: at.screenX, screenY: at.screenY,
        button: erasing ? 2 : 0, buttons: type === "mouseup" ? 0 : erasing ? 2 : 1,
    }));
}

for (const type of ["touchstart", "touchmove", "touchend", "touchcancel"])
    board.addEventListener(type, event => {
        event.stopPropagation();
        if (event.cancelable)
            event.preventDefault();
    }, { capture: true, passive: false });
board.addEventListener("pointerdown", event => {
    if (event.pointerType === "mouse")
        return;
    event.preventDefault();
    if (pointer !== null)
        return;
    pointer = event.pointerId;
    canvas.setPointerCapture?.(event.pointerId);
    Mouse_send("mousedown", event);
});
canvas.addEventListener("pointermove", event => {
    if (event.pointerId !== pointer)
        return;
    event.preventDefault();
    const seen = event.getCoalescedEvents?.() ?? [];
    for (const at of seen.length ? seen : [event])
        Mouse_send("mousemove", at);
});
for (const type of ["pointerup", "pointercancel"])
    canvas.addEventListener(type, event => {
        if (event.pointerId !== pointer)
            return;
        pointer = null;
        Mouse_send("mouseup", event);
    });

// --- The buttons beside the board -------------------------------------------------
const keys = document.getElementById("keys");
let savedFile = null;   // { name, bytes } of the last save, or of the own picture opened

function Keys_show()
{
    const add = (label, name, act, hint) => {
        const button = document.createElement("button");
        button.type = "button";
        button.className = name;
        button.textContent = label;
        if (hint)
            button.title = hint;
        // The board keeps the focus: the keyboard's keys still reach the maker.
        button.addEventListener("pointerdown", event => event.preventDefault());
        button.addEventListener("click", event => {
            event.preventDefault();
            act(button);
        });
        keys.append(button);
        return button;
    };
    const tools = [];
    const Tool_set = erase => {
        erasing = erase;
        for (const [button, its] of tools)
            button.setAttribute("aria-pressed", String(its === erase));
        document.body.dataset.erasing = String(erase);
    };
    // TRANSLATORS: the maker's buttons for a finger or pen: draw outlines, or clear them.
    tools.push([add(_("Draw"), "draw", () => Tool_set(false)), false]);
    tools.push([add(_("Erase"), "erase", () => Tool_set(true)), true]);
    Tool_set(false);
    // TRANSLATORS: the maker's buttons, each doing what a key does: take
    // back the last stroke, and do it again.
    add(_("Undo"), "undo", () => Key_send(90, { control: true }), "Ctrl+Z");
    add(_("Redo"), "redo", () => Key_send(89, { control: true }), "Ctrl+Y");
    // A key that turns a way of showing or drawing on and off.
    const Switch = keyCode => button => {
        Key_send(keyCode);
        button.setAttribute("aria-pressed", String(button.getAttribute("aria-pressed") !== "true"));
    };
    // TRANSLATORS: the maker's button that draws on both halves at once.
    add(_("Mirror"), "mirror", Switch(77), "M").setAttribute("aria-pressed", "false");
    // TRANSLATORS: the maker's button that shows each part to colour in its own tint.
    add(_("Parts"), "parts", Switch(82), "R").setAttribute("aria-pressed", "false");
    // TRANSLATORS: the maker's button for typing the picture's title.
    add(_("Title"), "title", () => {
        Key_send(84);
        Typing_start();
    }, "T");
    // TRANSLATORS: the maker's button that keeps the picture among the person's own.
    add(_("Save"), "save", () => {
        Key_send(83, { control: true });
        Typing_start();
    }, "Ctrl+S");
    // TRANSLATORS: the maker's button that opens the picture in the painter to colour it.
    add(_("Try it"), "try", () => Key_send(80), "P");
    // The drawing as it stands, sent as a link: the maker hands it over
    // as for Try it.
    add(_("Share"), "share", () => {
        sharing = true;
        Key_send(80);
    });
    // The keys the maker's questions and boxes name, for a screen with no
    // keyboard: a chosen colour kept, a question answered, a box left.
    // TRANSLATORS: buttons named after the keys that the maker's own
    // messages (which are in English) tell the person to press.
    add(_("Enter"), "enter", () => Key_send(13));
    add(_("N"), "no", () => Key_send(78));
    add(_("Escape"), "escape", () => Key_send(27));
    // TRANSLATORS: the maker's button that shows what every key does.
    add(_("Help"), "help", () => Key_send(112), "F1");
    const download = add("", "download", () => {
        if (savedFile)
            Picture_download(savedFile.name, savedFile.bytes);
    });
    download.hidden = true;
}

// The Download button, for the picture as last saved.
function Download_show()
{
    const download = keys.querySelector(".download");
    if (!download || !savedFile)
        return;
    download.textContent = Text_fill(_("Download {name}.txt"), { name: savedFile.name });
    download.hidden = false;
}

// --- Try it, and Share -------------------------------------------------------------------
// Share asks the maker for its drawing as Try it does; the drawing then
// goes out as a link instead. A key the maker could not take then (a
// question open) leaves nothing pending: it has waited since.
let sharing = false;

async function Drawing_share(bytes)
{
    const name = savedFile?.name ?? "picture";
    const { title } = await Card_read(name, bytes);
    await Picture_share({ title: title || name, bytes: async () => bytes });
}

function Drawing_given(bytes)
{
    if (!sharing)
        return Try_start(bytes);
    sharing = false;
    Drawing_share(bytes).catch(error => {
        document.getElementById("stderr").textContent = `Tintora: ${error.message ?? error}`;
    });
}

// The painter's page over the maker, on the drawing as it stands
// (paint.html?tried, which reads it from this tab's session storage); its
// way back, or Escape, comes back here, where the maker has waited.
const tried = document.getElementById("tried");

function Try_start(bytes)
{
    let text = "";
    for (const byte of bytes)
        text += String.fromCharCode(byte);
    sessionStorage.setItem("tintora-tried", text);
    const frame = document.createElement("iframe");
    frame.src = "paint.html?tried";
    frame.title = "Tintora";
    tried.replaceChildren(frame);
    tried.hidden = false;
    document.body.dataset.trying = "true";
    frame.focus();
}

// Called by the painter's page in the frame.
function Try_end()
{
    tried.hidden = true;
    tried.replaceChildren();
    document.body.dataset.trying = "false";
    window.focus();
}

// --- Saving ------------------------------------------------------------------------------
let saving = Promise.resolve();   // the saves being stored, one after another

// The file the maker saved at `path` of its memory, kept as the own
// picture of its name: the maker has asked before replacing one.
async function Saved_keep(module, path)
{
    const data = module.FS.readFile(path);
    const bytes = data.buffer.slice(data.byteOffset, data.byteOffset + data.byteLength);
    const name = Picture_name(path);
    const before = await Own_get(name);
    const card = await Card_read(name, bytes);
    await Own_put({ name, bytes, added: before?.added ?? Date.now(), ...card });
    savedFile = { name, bytes };
    Download_show();
    history.replaceState(null, "", `draw.html?picture=${encodeURIComponent(name)}&own`);
    Notice_show(Text_fill(_("{title} is now in your pictures."), { title: card.title || name }));
    document.body.dataset.saved = name;
}

// --- Starting the maker -----------------------------------------------------------------
async function Draw_start()
{
    const params = new URLSearchParams(location.search);
    const name = params.get("picture") || "";
    const own = params.has("own");
    back.href = "./";
    await Language_ready;
    back.textContent = _("Back to the book");
    Keys_show();
    const records = await Own_all();
    const colourings = (await Colouring_all()).filter(record => record.name.endsWith(".own.colouring"));
    const letters = new Uint8Array(await (await fetch("letters-regular.woff2")).arrayBuffer());
    // The picture to change: an own one in place, a bundled one as a copy.
    let argumentsGiven = [];
    let bundled = null;
    if (name && !name.includes("/")) {
        if (own) {
            argumentsGiven = [`${ownFolder}/${name}.txt`];
            const record = records.find(record => record.name === name);
            if (record)
                savedFile = { name, bytes: record.bytes };
        } else {
            const response = await fetch(`pictures/${encodeURIComponent(name)}.txt`).catch(() => null);
            bundled = response?.ok ? await response.arrayBuffer() : null;
            argumentsGiven = ["--copy-of", `${bundledFolder}/${name}.txt`];
        }
        document.title = `${name} - Tintora`;
    }
    Download_show();
    let waits = 0;
    const status = await new Promise(resolve => {
        TintoraDraw({
            canvas,
            thisProgram: "tintora-draw",
            arguments: argumentsGiven,
            stdout: Output_show(document.getElementById("stdout")),
            stderr: Output_show(document.getElementById("stderr")),
            print: text => console.log(text),
            printErr: text => console.log(text),
            preRun: [module => {
                const FS = module.FS;
                for (const folder of [ownFolder, bundledFolder, colouringFolder, "/letters"])
                    FS.mkdir(folder);
                for (const record of records)
                    if (!record.name.includes("/"))
                        FS.writeFile(`${ownFolder}/${record.name}.txt`, new Uint8Array(record.bytes));
                if (bundled)
                    FS.writeFile(`${bundledFolder}/${name}.txt`, new Uint8Array(bundled));
                for (const record of colourings)
                    if (!record.name.includes("/"))
                        FS.writeFile(`${colouringFolder}/${record.name}`, record.text);
                FS.writeFile("/letters/letters-regular.woff2", letters);
                FS.chdir(ownFolder);
            }],
            onSave(path) {
                saving = saving.then(() => Saved_keep(this, path)).catch(error => {
                    console.log("tintora: keeping the saved picture failed:", error, error.errno, error.stack);
                    document.getElementById("stderr").textContent = `Tintora: ${path}: ${error.message ?? error}`;
                });
            },
            onTry: Drawing_given,
            onIdle() {
                sharing = false;
                document.body.dataset.idleAt = String(performance.now());
                document.body.dataset.waits = String(++waits);
            },
            onExit: resolve,
            quit: () => {},
        });
    });
    // A save just before the end (Escape, then Enter to save) is stored first.
    await saving;
    document.body.dataset.exitStatus = String(status);
    if (status === 0 && !params.has("stay"))
        location.href = "./";
}

Language_ready.then(() => {
    // TRANSLATORS: what a screen reader calls the maker's row of buttons.
    keys.setAttribute("aria-label", _("The maker's keys"));
    document.querySelector(".output").setAttribute("aria-label", _("What the program wrote"));
    for (const id of ["stdout", "stderr"])
        document.getElementById(id).dataset.cutNote = _("(only the end is shown)");
});
new ResizeObserver(() => Canvas_sharpen(canvas)).observe(canvas);
Draw_start();
