#!/usr/bin/env python3
"""Writes content/templates/Interface.json, the game's interface canvas, from the layout below.

Run from the repository root: tools/make_interface.py.  Positions and sizes are canvas units of
the 720 x 1280 design resolution, y up; pictures are paths under content/."""
import json

def rt(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5), anchor_max=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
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

def label(text, size=36, color=(1, 1, 1, 1), align="Center", bold=False):
    return {"type": "Label", "text": text, "fontSize": size, "color": list(color), "alignment": align, "bold": bold}

def action(target, component, method):
    return {"target": {"ref": target}, "component": component, "method": method}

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
        node("LevelText", [STRETCH, label("Level 1", 52, bold=True)], id="levelText"),
    ], id="level"),
    node("RestartButton", [rt((1, 1), (-70, -80), (88, 88)), image("ui/restart.png"), button(interactable=False), CLICK,
                            shortcut("R")],
         id="restartButton"),
    node("Coins", [rt((0, 1), (120, -80), (160, 64), (0, 0.5)),
                   label("0", 44, (1, 0.9, 0.3, 1), "Left", True),
                   {"type": "CoinsUI", "coinsText": {"ref": "coins"}}], [
        node("CoinIcon", [rt((0, 0.5), (-36, 0), (48, 48)), image("ui/circle.png", (1, 0.8, 0.15, 1), False)]),
    ], id="coins", tag="CoinsUI"),
    node("FPS", [rt((0, 1), (40, -150), (120, 32), (0, 0.5)), label("", 22, (1, 1, 1, 0.6), "Left"),
                 {"type": "FPSCounter", "counterText": {"ref": "fps"}}], id="fps"),
])

settings = node("Settings", [STRETCH, {
    "type": "SettingsUI",
    "soundOn": "ui/sound-on.png", "soundOff": "ui/sound-off.png",
    "vibrationOn": "ui/vibration-on.png", "vibrationOff": "ui/vibration-off.png",
    "soundButton": {"ref": "soundButton"}, "vibrationButton": {"ref": "vibrationButton"},
    "underlayImage": {"ref": "underlay"}, "settings": {"ref": "settingsButton"},
    "sound": {"ref": "soundIcon"}, "vibration": {"ref": "vibrationIcon"}}], [
    node("Underlay", [rt((1, 1), (-70, -345), (112, 250)), image("ui/white.png", (0, 0, 0, 0), False)], id="underlay"),
    node("SettingsButton", [rt((1, 1), (-70, -180), (88, 88)), image("ui/settings.png"),
                            button([action("settings", "SettingsUI", "OnClickOnSettings")]), CLICK,
                            shortcut("Escape")], id="settingsButton"),
    # The sound switch sits inside the vibration switch's node, so closing the panel takes both away.
    node("VibrationButton", [rt((1, 1), (-70, -410), (88, 88)), image("ui/circle.png", (0.2, 0.2, 0.25, 0)),
                             button([action("settings", "SettingsUI", "OnVibrationClick")]), SWITCH], [
        node("VibrationIcon", [STRETCH, image("ui/vibration-on.png", (1, 1, 1, 0), False)], id="vibrationIcon"),
        node("SoundButton", [rt((0.5, 0.5), (0, 110), (88, 88)), image("ui/circle.png", (0.2, 0.2, 0.25, 0)),
                             button([action("settings", "SettingsUI", "OnSoundClick")]), SWITCH], [
            node("SoundIcon", [STRETCH, image("ui/sound-on.png", (1, 1, 1, 0), False)], id="soundIcon"),
        ], id="soundButton"),
    ], id="vibrationButton", active=False),
], id="settings")

def confetti(name, ident, x, color):
    # On the canvas a particle system works in canvas units from its node's pivot.
    return node(name, [rt((0.5, 0.5), (x, 120), (10, 10)),
                       {"type": "ParticleSystem", "burstCount": 60, "duration": 0.6, "rateOverTime": 40,
                        "startLifetime": 1.6, "startSpeed": 520, "startSize": 16, "gravityModifier": 60,
                        "startColor": list(color), "endColor": [color[0], color[1], color[2], 0], "maxParticles": 200}],
                id=ident)

def result_panel(name, ident, kind, title, caption, buttonField, buttonId, color, effects=(), sounds=()):
    extra = {"effects": [{"ref": e["id"]} for e in effects]} if effects else {}
    return node(name, [STRETCH, {"type": "CanvasGroup", "alpha": 0},
                       dict({"type": kind, "content": {"ref": ident + "Content"}, "fadeTime": 0.2, buttonField: {"ref": buttonId}}, **extra),
                       *sounds], [
        node("Content", [STRETCH], [
            node("Dim", [STRETCH, image("ui/white.png", (0, 0, 0, 0.6))]),
            *effects,
            node("Title", [rt((0.5, 0.5), (0, 220), (660, 120)), label("<b>" + title + "</b>", 72, (1, 0.95, 0.6, 1))]),
            node(caption + "Button", [rt((0.5, 0.5), (0, -220), (380, 120)), image("ui/white.png", color),
                                      button(interactable=False), CLICK,
                                      shortcut("Return", "Space", "ControllerA")], [
                text_node("Caption", caption, 52, bold=True),
            ], id=buttonId),
        ], id=ident + "Content", active=False),
    ], id=ident)

win = result_panel("WinPanel", "winPanel", "WinUI", "Level complete!", "Continue", "continueButton", "continueButton",
                   (0.25, 0.7, 0.3, 1),
                   [confetti("ConfettiLeft", "confettiLeft", -200, (1, 0.8, 0.2, 1)),
                    confetti("ConfettiRight", "confettiRight", 200, (0.3, 0.8, 1, 1))], [sound("win")])
lose = result_panel("LosePanel", "losePanel", "LoseUI", "Try again", "Restart", "restartButton", "loseRestartButton",
                    (0.8, 0.35, 0.25, 1))

tutorial = node("Tutorial", [STRETCH, {"type": "TutorialController", "tutorialItems": [{"ref": "dragHint"}]}], [
    node("DragHint", [STRETCH, {"type": "Tutorial_DragToMove", "hand": {"ref": "hand"},
                                "leftInfinityCenter": {"ref": "leftCenter"}, "rightInfinityCenter": {"ref": "rightCenter"},
                                "moveTime": 3.0}, sound("hint")], [
        node("HintText", [rt((0.5, 0), (0, 420), (640, 70)), label("Drag to move", 48, (0.12, 0.16, 0.3, 1), bold=True)]),
        node("LeftCenter", [rt((0.5, 0), (0, 260), (10, 10))], id="leftCenter", position=[-150, 0, 0]),
        node("RightCenter", [rt((0.5, 0), (0, 260), (10, 10))], id="rightCenter", position=[150, 0, 0]),
        node("Hand", [rt((0.5, 0), (0, 260), (110, 110)), image("ui/hand.png", raycast=False)], id="hand"),
    ], id="dragHint"),
])

qa = node("QAConsole", [STRETCH, {"type": "QAConsole", "showQAConsoleButton": {"ref": "qaButton"}, "qaPanel": {"ref": "qaPanel"},
                                  "levelInputField": {"ref": "qaInput"}, "loadLevelButton": {"ref": "qaLoad"}}], [
    node("QAButton", [rt((0, 0), (50, 50), (64, 64)), image("ui/white.png", (0.3, 0.3, 0.35, 0.6)), button(), CLICK], [
        text_node("Caption", "QA", 26),
    ], id="qaButton"),
    node("QAPanel", [rt((0.5, 0.5), (0, 0), (520, 320)), image("ui/white.png", (0.12, 0.12, 0.16, 0.95))], [
        node("Title", [rt((0.5, 1), (0, -45), (480, 50)), label("Level number", 36)]),
        node("LevelInput", [rt((0.5, 0.5), (0, 10), (420, 80)), image("ui/white.png"),
                            {"type": "InputField", "contentType": "IntegerNumber", "characterLimit": 6,
                             "textComponent": {"ref": "qaText"}}], [
            node("Text", [STRETCH, label("", 44, (0, 0, 0, 1))], id="qaText"),
        ], id="qaInput"),
        node("LoadButton", [rt((0.5, 0), (0, 60), (240, 76)), image("ui/white.png", (0.25, 0.5, 0.85, 1)), button(), CLICK], [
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
                 [tutorial, hud, settings, win, lose, qa, loading, fader, debug_log])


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
