#!/usr/bin/env python3
"""Writes content/templates/Interface.json, the game's interface canvas, from the layout below.

Run from the repository root: tools/make_interface.py.  Positions and sizes are canvas units of
the 720 x 1280 design resolution, y up; pictures are paths under content/.  A node that
carries a `landscape(...)` placement moves there while the screen is wider than tall."""
import json

def rt(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5), anchor_max=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "anchoredPosition": list(pos), "sizeDelta": list(size), "pivot": list(pivot)}

def landscape(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5), anchor_max=None):
    """Where the node goes instead while the screen is wider than tall (arguments as rt's)."""
    return {"type": "LandscapePlacement", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "anchoredPosition": list(pos), "sizeDelta": list(size), "pivot": list(pivot)}

STRETCH = {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}

def node(name, components, children=None, **extra):
    n = {"name": name}
    n.update(extra)
    n["components"] = components
    if children: n["children"] = children
    return n

def image(picture=None, color=(1, 1, 1, 1), raycast=True, **extra):
    c = {"type": "Image", "color": list(color), "raycastTarget": raycast}
    if picture: c["picture"] = picture
    c.update(extra)
    return c

INK = (0.09, 0.11, 0.22, 1)  # outlines and dark text: a dark navy that every fill here stands out from


def label(text, size=36, color=(1, 1, 1, 1), align="Center", bold=False, outline=0):
    """A text label; `outline` > 0 draws an ink outline that wide (canvas units) around it."""
    c = {"type": "Label", "text": text, "fontSize": size, "color": list(color), "alignment": align, "bold": bold}
    if outline:
        c.update({"outlineColor": list(INK), "outlineWidth": outline})
    return c

def action(target, component, method):
    return {"target": {"ref": target}, "component": component, "method": method}

PRESS = {"type": "PressFeedback"}  # shrinks while held, springs back when let go


def button(actions=None, interactable=True):
    c = {"type": "Button", "interactable": interactable}
    if actions: c["clickActions"] = actions
    return c

def shortcut(*keys):
    """Keys that press the button on the same node (host/input/Keys.h names them)."""
    return {"type": "KeyShortcut", "keys": list(keys)}

def sound(*cues):
    """A SoundEffect: each cue raised by code plays the sound of the same name."""
    return {"type": "SoundEffect", "sounds": [{"cue": cue, "sound": cue} for cue in cues]}

CLICK = sound("click")
SWITCH = sound("switchOn", "switchOff")

def text_node(name, text, size, **kw):
    return node(name, [STRETCH, label(text, size, **kw)])

hud = node("HUD", [STRETCH], [
    node("Level", [rt((0.5, 1), (0, -80), (420, 80)), {"type": "LevelUI", "levelText": {"ref": "levelText"},
                                                        "restartButton": {"ref": "restartButton"}, "levelFormat": "Level {0}"}], [
        node("LevelText", [STRETCH, label("Level 1", 52, bold=True, outline=4)], id="levelText"),
    ], id="level"),
    node("RestartButton", [rt((1, 1), (-70, -80), (88, 88)), image("ui/restart.png"), button(interactable=False), CLICK,
                            shortcut("R"), PRESS],
         id="restartButton"),
    node("Coins", [rt((0, 1), (120, -80), (160, 64), (0, 0.5)),
                   label("0", 44, (1, 0.9, 0.3, 1), "Left", True, outline=4),
                   {"type": "CoinsUI", "coinsText": {"ref": "coins"}}], [
        node("CoinIcon", [rt((0, 0.5), (-36, 0), (48, 48)), image("ui/circle.png", (1, 0.8, 0.15, 1), False)]),
    ], id="coins", tag="CoinsUI"),
    node("FPS", [rt((0, 1), (40, -150), (120, 32), (0, 0.5)), label("", 22, (1, 1, 1, 1), "Left", outline=2),
                 {"type": "FPSCounter", "counterText": {"ref": "fps"}, "testersOnly": True}], id="fps"),
])

def switch_row(name, ident, icon, icon_id, caption, caption_id, action_name, pos, children=()):
    """One switch of the settings card: the whole row is the button, an icon and its name."""
    return node(name, [rt((0.5, 0.5), pos, (290, 100)) if ident == "soundButton" else rt((1, 1), pos, (290, 100)),
                       image("ui/button.png", (0.88, 0.92, 1, 0)),
                       button([action("settings", "SettingsUI", action_name)]), SWITCH, PRESS], [
        node(name.replace("Button", "Icon"), [rt((0, 0.5), (54, 2), (84, 84)), image(icon, (1, 1, 1, 0), False)], id=icon_id),
        node("Caption", [rt((0, 0.5), (106, 2), (180, 60), (0, 0.5)), label(caption, 36, (INK[0], INK[1], INK[2], 0), "Left", True)],
             id=caption_id),
        *children,
    ], id=ident)


settings = node("Settings", [STRETCH, {
    "type": "SettingsUI",
    "soundOn": "ui/sound-on.png", "soundOff": "ui/sound-off.png",
    "vibrationOn": "ui/vibration-on.png", "vibrationOff": "ui/vibration-off.png",
    "soundButton": {"ref": "soundButton"}, "vibrationButton": {"ref": "vibrationButton"},
    "underlayImage": {"ref": "underlay"}, "settings": {"ref": "settingsButton"},
    "sound": {"ref": "soundIcon"}, "vibration": {"ref": "vibrationIcon"},
    "captions": [{"ref": "soundCaption"}, {"ref": "vibrationCaption"}]}], [
    node("Underlay", [rt((1, 1), (-185, -375), (330, 270)), image("ui/card.png", (1, 1, 1, 0), False)], id="underlay"),
    node("SettingsButton", [rt((1, 1), (-70, -180), (88, 88)), image("ui/settings.png"),
                            button([action("settings", "SettingsUI", "OnClickOnSettings")]), CLICK,
                            shortcut("Escape"), PRESS], id="settingsButton"),
    # The sound switch sits inside the vibration switch's node, so closing the panel takes both away.
    switch_row("VibrationButton", "vibrationButton", "ui/vibration-on.png", "vibrationIcon", "Vibration",
               "vibrationCaption", "OnVibrationClick", (-185, -435), [
        switch_row("SoundButton", "soundButton", "ui/sound-on.png", "soundIcon", "Sound", "soundCaption",
                   "OnSoundClick", (0, 118)),
    ]),
], id="settings")
# The panel starts closed.
settings["children"][2]["active"] = False


# The result panels stack their title and the house's progress at the top, below the heads-up
# display's second row (the settings button), and their button at the bottom, so the house in
# the middle of the screen stays in view; on a wide screen they move up closer to the edges.
TITLE_Y, WIDE_TITLE_Y = 290, 185           # down from the top
PROGRESS_Y, WIDE_PROGRESS_Y = 385, 262
BUTTON_Y, WIDE_BUTTON_Y = 190, 100         # up from the bottom
SHADE_HEIGHT, WIDE_SHADE_HEIGHT = 460, 320


def confetti(name, ident, x, color, own_random=False):
    # On the canvas a particle system works in canvas units from its node's pivot; the bursts
    # go off beside the title and rain down past the house.  The first two draw from the
    # shared random stream as they always have, emitting as many particles as before (their
    # lifetime counts too: particles left when the panel is switched off wait for the next
    # win, within maxParticles), so that play after a win stays as it was; the others draw
    # from the effects' own.
    system = {"type": "ParticleSystem", "burstCount": 60, "duration": 0.6, "rateOverTime": 40,
              "startLifetime": 2.0 if own_random else 1.6, "startSpeed": 560, "startSize": 15, "gravityModifier": 55,
              "startColor": list(color), "endColor": [color[0], color[1], color[2], 0], "maxParticles": 200}
    if own_random:
        system["ownRandom"] = True
    return node(name, [rt((0.5, 1), (x, -TITLE_Y), (10, 10)), landscape((0.5, 1), (x, -WIDE_TITLE_Y), (10, 10)), system],
                id=ident)


def progress_bar():
    """How far the house is built: a pill track, its fill and "filled / total"."""
    return node("HouseProgress", [rt((0.5, 1), (0, -PROGRESS_Y), (440, 48)), landscape((0.5, 1), (0, -WIDE_PROGRESS_Y), (440, 48)),
                                  {"type": "ProgressBar", "bar": {"ref": "houseBar"}, "text": {"ref": "houseBarText"},
                                   "format": "{0} / {1}", "fillDuration": 0.6}], [
        node("Track", [STRETCH, image("ui/bar.png", (INK[0], INK[1], INK[2], 0.75), False)]),
        node("Fill", [rt((0, 0), (0, 0), (0, 0), anchor_max=(1, 1)), image("ui/bar.png", (1, 0.78, 0.2, 1), False, fillAmount=0)],
             id="houseBar"),
        node("HouseIcon", [rt((0, 0.5), (-40, 4), (60, 60)), image("ui/icon.png", raycast=False)]),
        node("Text", [rt((0.5, 0.5), (0, 2), (420, 48)), label("0 / 0", 34, bold=True, outline=3)], id="houseBarText"),
    ], id="houseProgress")


def result_panel(name, ident, kind, title, caption, buttonField, buttonId, color, effects=(), sounds=(), extra_nodes=(),
                 extra_fields=None):
    extra = {"effects": [{"ref": e["id"]} for e in effects]} if effects else {}
    extra.update(extra_fields or {})
    return node(name, [STRETCH, {"type": "CanvasGroup", "alpha": 0},
                       dict({"type": kind, "content": {"ref": ident + "Content"}, "fadeTime": 0.2, buttonField: {"ref": buttonId},
                             "popTarget": {"ref": ident + "Content"}, "popScale": 0.85}, **extra),
                       *sounds], [
        node("Content", [STRETCH], [
            # Takes the presses off the track; clear, so the house stays in view.
            node("Blocker", [STRETCH, image("ui/white.png", (0, 0, 0, 0))]),
            node("Shade", [rt((0, 1), (0, -SHADE_HEIGHT / 2), (0, SHADE_HEIGHT), anchor_max=(1, 1)),
                           landscape((0, 1), (0, -WIDE_SHADE_HEIGHT / 2), (0, WIDE_SHADE_HEIGHT), anchor_max=(1, 1)),
                           image("ui/shade.png", (1, 1, 1, 0.6), False)]),
            *effects,
            node("Title", [rt((0.5, 1), (0, -TITLE_Y), (600, 100)), landscape((0.5, 1), (0, -WIDE_TITLE_Y), (600, 100)),
                           label("<b>" + title + "</b>", 72, (1, 0.92, 0.45, 1), outline=5)]),
            *extra_nodes,
            node(caption + "Button", [rt((0.5, 0), (0, BUTTON_Y), (400, 130)), landscape((0.5, 0), (0, WIDE_BUTTON_Y), (400, 130)),
                                      image("ui/button.png", color),
                                      button(interactable=False), CLICK,
                                      shortcut("Return", "Space", "ControllerA"), PRESS], [
                node("Caption", [rt((0.5, 0.5), (0, 4), (380, 110)), label(caption, 54, bold=True, outline=4)]),
            ], id=buttonId),
        ], id=ident + "Content", active=False),
    ], id=ident)


win = result_panel("WinPanel", "winPanel", "WinUI", "Level complete!", "Continue", "continueButton", "continueButton",
                   (0.3, 0.78, 0.35, 1),
                   [confetti("ConfettiLeft", "confettiLeft", -230, (1, 0.8, 0.2, 1)),
                    confetti("ConfettiRight", "confettiRight", 230, (0.3, 0.8, 1, 1)),
                    confetti("ConfettiPink", "confettiPink", -120, (1, 0.42, 0.6, 1), True),
                    confetti("ConfettiGreen", "confettiGreen", 120, (0.5, 0.92, 0.4, 1), True)], [sound("win")],
                   [progress_bar()], {"houseProgress": {"ref": "houseProgress"}})
lose = result_panel("LosePanel", "losePanel", "LoseUI", "Try again", "Restart", "restartButton", "loseRestartButton",
                    (0.9, 0.4, 0.3, 1))

flash = node("Flash", [STRETCH, image("ui/white.png", (1, 1, 1, 0), False), {"type": "ScreenFlash", "fadeTime": 0.6}])

tutorial = node("Tutorial", [STRETCH, {"type": "TutorialController", "tutorialItems": [{"ref": "dragHint"}]}], [
    node("DragHint", [STRETCH, {"type": "Tutorial_DragToMove", "hand": {"ref": "hand"},
                                "leftInfinityCenter": {"ref": "leftCenter"}, "rightInfinityCenter": {"ref": "rightCenter"},
                                "moveTime": 3.0}, sound("hint")], [
        node("HintText", [rt((0.5, 0), (0, 420), (640, 70)), label("Drag to move", 48, bold=True, outline=4)]),
        node("LeftCenter", [rt((0.5, 0), (0, 260), (10, 10))], id="leftCenter", position=[-150, 0, 0]),
        node("RightCenter", [rt((0.5, 0), (0, 260), (10, 10))], id="rightCenter", position=[150, 0, 0]),
        node("Hand", [rt((0.5, 0), (0, 250), (130, 130), (0.42, 0.9)), image("ui/hand.png", raycast=False)], id="hand"),
    ], id="dragHint"),
])

qa = node("QAConsole", [STRETCH, {"type": "QAConsole", "showQAConsoleButton": {"ref": "qaButton"}, "qaPanel": {"ref": "qaPanel"},
                                  "levelInputField": {"ref": "qaInput"}, "loadLevelButton": {"ref": "qaLoad"}}], [
    node("QAButton", [rt((0, 0), (50, 50), (64, 64)), image("ui/white.png", (0.3, 0.3, 0.35, 0.6)), button(), CLICK, PRESS], [
        text_node("Caption", "QA", 26),
    ], id="qaButton"),
    node("QAPanel", [rt((0.5, 0.5), (0, 0), (520, 320)), image("ui/white.png", (0.12, 0.12, 0.16, 0.95))], [
        node("Title", [rt((0.5, 1), (0, -45), (480, 50)), label("Level number", 36)]),
        node("LevelInput", [rt((0.5, 0.5), (0, 10), (420, 80)), image("ui/white.png"),
                            {"type": "InputField", "contentType": "IntegerNumber", "characterLimit": 6,
                             "textComponent": {"ref": "qaText"}}], [
            node("Text", [STRETCH, label("", 44, (0, 0, 0, 1))], id="qaText"),
        ], id="qaInput"),
        node("LoadButton", [rt((0.5, 0), (0, 60), (240, 76)), image("ui/white.png", (0.25, 0.5, 0.85, 1)), button(), CLICK, PRESS], [
            text_node("Caption", "Load", 40),
        ], id="qaLoad"),
    ], id="qaPanel", active=False),
])

loading = node("Loading", [rt((0.5, 0.5), (-140, 0), (400, 80), (0, 0.5)), label("Loading", 48, align="Left"),
                           {"type": "LoadingScreen", "loadingTMP": {"ref": "loading"}}], id="loading", active=False)

fader = node("Fader", [STRETCH, image("ui/white.png", (0.05, 0.05, 0.08, 1), False), {"type": "SceneFaderUI"}])

debug_log = node("DebugLog", [STRETCH, {"type": "DebugLogOverlay", "text": {"ref": "debugLogText"}, "maxEntries": 12}], [
    node("Lines", [rt((0, 0), (20, 150), (680, 420), (0, 0)), label("", 22, align="Left")], id="debugLogText", active=False),
])

interface = node("Interface", [{"type": "Canvas", "referenceResolution": [720, 1280], "matchWidthOrHeight": 0.5},
                               {"type": "MenuUI", "settingsUI": {"ref": "settings"}, "winUI": {"ref": "winPanel"},
                                "loseUI": {"ref": "losePanel"}, "levelUI": {"ref": "level"}, "coinsUI": {"ref": "coins"}}],
                 [tutorial, hud, settings, win, lose, flash, qa, loading, fader, debug_log])


# One node per block, each component on one line.
def dump(n, indent=0):
    pad = "  " * indent
    lines = [pad + "{"]
    keys = [k for k in n if k not in ("components", "children")]
    parts = [pad + "  " + json.dumps(k) + ": " + json.dumps(n[k]) for k in keys]
    comps = n.get("components", [])
    parts.append(pad + '  "components": [\n' + ",\n".join(pad + "    " + json.dumps(c) for c in comps) + "\n" + pad + "  ]")
    if n.get("children"):
        parts.append(pad + '  "children": [\n' + ",\n".join(dump(c, indent + 2) for c in n["children"]) + "\n" + pad + "  ]")
    lines.append(",\n".join(parts))
    lines.append(pad + "}")
    return "\n".join(lines)

text = dump(interface) + "\n"
json.loads(text)
open("content/templates/Interface.json", "w").write(text)
