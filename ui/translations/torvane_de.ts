<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CircuitClipboard</name>
    <message>
        <source>The clipboard does not hold a circuit.</source>
        <translation>Die Zwischenablage enthält keine Schaltung.</translation>
    </message>
    <message>
        <source>Line %1: </source>
        <translation>Zeile %1: </translation>
    </message>
</context>
<context>
    <name>Command</name>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Rückgängig: %1</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Wiederherstellen: %1</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>Creates new circuit window</source>
        <translation>Öffnet ein neues Schaltungsfenster</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>Locate and Open a file</source>
        <translation>Eine Datei suchen und öffnen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>Schl&amp;ießen</translation>
    </message>
    <message>
        <source>Close the active circuit window</source>
        <translation>Das aktive Schaltungsfenster schließen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save the file in the active window</source>
        <translation>Die Datei im aktiven Fenster speichern</translation>
    </message>
    <message>
        <source>Save &amp;as</source>
        <translation>Speichern &amp;unter</translation>
    </message>
    <message>
        <source>Save the file in the active window under a new name</source>
        <translation>Die Datei im aktiven Fenster unter einem neuen Namen speichern</translation>
    </message>
    <message>
        <source>&amp;Export Picture...</source>
        <translation>Als &amp;Bild exportieren...</translation>
    </message>
    <message>
        <source>Write the whole active circuit to a PNG or SVG picture</source>
        <translation>Die ganze aktive Schaltung als PNG- oder SVG-Bild schreiben</translation>
    </message>
    <message>
        <source>Export &amp;Waveform...</source>
        <translation>Si&amp;gnalverlauf exportieren...</translation>
    </message>
    <message>
        <source>Write the recorded steps of the watched elements as a value change dump</source>
        <translation>Die aufgezeichneten Schritte der beobachteten Elemente als Value Change Dump (VCD) schreiben</translation>
    </message>
    <message>
        <source>Export &amp;Verilog...</source>
        <translation>Ve&amp;rilog exportieren...</translation>
    </message>
    <message>
        <source>Write the active circuit as a Verilog module that steps as the circuit does</source>
        <translation>Die aktive Schaltung als Verilog-Modul schreiben, das Schritt für Schritt wie die Schaltung arbeitet</translation>
    </message>
    <message>
        <source>Print Pre&amp;view...</source>
        <translation>Druck&amp;vorschau...</translation>
    </message>
    <message>
        <source>Show the pages the active circuit prints on</source>
        <translation>Die Seiten zeigen, auf die die aktive Schaltung gedruckt wird</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message>
        <source>Print the active circuit</source>
        <translation>Die aktive Schaltung drucken</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>B&amp;eenden</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Das Programm beenden</translation>
    </message>
    <message>
        <source>Undo the last edit</source>
        <translation>Die letzte Änderung rückgängig machen</translation>
    </message>
    <message>
        <source>Redo the edit undone last</source>
        <translation>Die zuletzt rückgängig gemachte Änderung wiederherstellen</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>Move the selected elements to the clipboard</source>
        <translation>Die ausgewählten Elemente in die Zwischenablage verschieben</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Copy the selected elements to the clipboard</source>
        <translation>Die ausgewählten Elemente in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>Add the elements on the clipboard</source>
        <translation>Die Elemente aus der Zwischenablage hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Duplicate</source>
        <translation>&amp;Duplizieren</translation>
    </message>
    <message>
        <source>Add a copy of the selected elements beside them</source>
        <translation>Eine Kopie der ausgewählten Elemente daneben hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Delete the selected elements</source>
        <translation>Die ausgewählten Elemente löschen</translation>
    </message>
    <message>
        <source>&amp;Label...</source>
        <translation>&amp;Beschriftung...</translation>
    </message>
    <message>
        <source>Name the selected element</source>
        <translation>Dem ausgewählten Element einen Namen geben</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Alles a&amp;uswählen</translation>
    </message>
    <message>
        <source>Select every element of the active window</source>
        <translation>Alle Elemente des aktiven Fensters auswählen</translation>
    </message>
    <message>
        <source>&amp;Run/Stop</source>
        <translation>&amp;Start/Stopp</translation>
    </message>
    <message>
        <source>Toggle running of circuit</source>
        <translation>Die Schaltung starten oder anhalten</translation>
    </message>
    <message>
        <source>&amp;Step</source>
        <translation>&amp;Einzelschritt</translation>
    </message>
    <message>
        <source>Step System Clock</source>
        <translation>Den Systemtakt einen Schritt weiterschalten</translation>
    </message>
    <message>
        <source>Rese&amp;t</source>
        <translation>&amp;Zurücksetzen</translation>
    </message>
    <message>
        <source>Reset All Elements in Active Window</source>
        <translation>Alle Elemente im aktiven Fenster zurücksetzen</translation>
    </message>
    <message>
        <source>Sett&amp;le</source>
        <translation>Einsch&amp;wingen</translation>
    </message>
    <message>
        <source>Step the active circuit until its levels stop changing</source>
        <translation>Die aktive Schaltung schrittweise laufen lassen, bis sich ihre Pegel nicht mehr ändern</translation>
    </message>
    <message>
        <source>Tr&amp;uth Table...</source>
        <translation>Wahrheits&amp;tabelle...</translation>
    </message>
    <message>
        <source>Show every combination of the switches with what the lights settle to</source>
        <translation>Jede Kombination der Schalter mit den Werten zeigen, auf denen die Lampen zur Ruhe kommen</translation>
    </message>
    <message>
        <source>Run T&amp;ests...</source>
        <translation>Tests a&amp;usführen...</translation>
    </message>
    <message>
        <source>Run a file of test vectors on a copy of the active circuit</source>
        <translation>Eine Datei mit Testvektoren auf einer Kopie der aktiven Schaltung ausführen</translation>
    </message>
    <message>
        <source>S&amp;peed</source>
        <translation>&amp;Geschwindigkeit</translation>
    </message>
    <message>
        <source>&amp;1 Step a Second</source>
        <translation>&amp;1 Schritt pro Sekunde</translation>
    </message>
    <message>
        <source>Run the active circuit slowly</source>
        <translation>Die aktive Schaltung langsam laufen lassen</translation>
    </message>
    <message>
        <source>1&amp;0 Steps a Second</source>
        <translation>1&amp;0 Schritte pro Sekunde</translation>
    </message>
    <message>
        <source>Run the active circuit at 10 steps a second</source>
        <translation>Die aktive Schaltung mit 10 Schritten pro Sekunde laufen lassen</translation>
    </message>
    <message>
        <source>10&amp;0 Steps a Second</source>
        <translation>100 Schritte pro Sekunde (&amp;Standard)</translation>
    </message>
    <message>
        <source>Run the active circuit at 100 steps a second, as at first</source>
        <translation>Die aktive Schaltung mit 100 Schritten pro Sekunde laufen lassen, wie zu Beginn</translation>
    </message>
    <message>
        <source>100&amp;0 Steps a Second</source>
        <translation>1000 Schritte pro Se&amp;kunde</translation>
    </message>
    <message>
        <source>Run the active circuit at 1000 steps a second</source>
        <translation>Die aktive Schaltung mit 1000 Schritten pro Sekunde laufen lassen</translation>
    </message>
    <message>
        <source>&amp;Maximum</source>
        <translation>&amp;Maximal</translation>
    </message>
    <message>
        <source>Run the active circuit as fast as it can be stepped</source>
        <translation>Die aktive Schaltung so schnell laufen lassen, wie sie sich berechnen lässt</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>&amp;Vergrößern</translation>
    </message>
    <message>
        <source>Show the active circuit larger</source>
        <translation>Die aktive Schaltung größer zeigen</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Ver&amp;kleinern</translation>
    </message>
    <message>
        <source>Show the active circuit smaller</source>
        <translation>Die aktive Schaltung kleiner zeigen</translation>
    </message>
    <message>
        <source>&amp;Actual Size</source>
        <translation>&amp;Originalgröße</translation>
    </message>
    <message>
        <source>Show the active circuit at 100%</source>
        <translation>Die aktive Schaltung in 100 % zeigen</translation>
    </message>
    <message>
        <source>&amp;Fit circuit</source>
        <translation>Schaltung ein&amp;passen</translation>
    </message>
    <message>
        <source>Show every element of the active circuit</source>
        <translation>Alle Elemente der aktiven Schaltung zeigen</translation>
    </message>
    <message>
        <source>&amp;Timing Diagram</source>
        <translation>&amp;Zeitdiagramm</translation>
    </message>
    <message>
        <source>Show or hide the levels of the watched elements at every step</source>
        <translation>Die Pegel der beobachteten Elemente bei jedem Schritt zeigen oder ausblenden</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>Ü&amp;berlappend</translation>
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation>&amp;Nebeneinander</translation>
    </message>
    <message>
        <source>Tile open windows</source>
        <translation>Die offenen Fenster nebeneinander anordnen</translation>
    </message>
    <message>
        <source>&amp;Arrange Icons</source>
        <translation>&amp;Symbole anordnen</translation>
    </message>
    <message>
        <source>Close &amp;all</source>
        <translation>&amp;Alle schließen</translation>
    </message>
    <message>
        <source>&amp;Examples...</source>
        <translation>B&amp;eispiele...</translation>
    </message>
    <message>
        <source>Open a copy of one of the example circuits</source>
        <translation>Eine Kopie einer der Beispielschaltungen öffnen</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>DIsplay Version Info</source>
        <translation>Versionsinformationen anzeigen</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Circuit</source>
        <translation>&amp;Schaltung</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>Hin&amp;zufügen</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Fenster</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Export Timing &amp;Diagram...</source>
        <translation>&amp;Zeitdiagramm exportieren...</translation>
    </message>
    <message>
        <source>Write the active window&apos;s timing diagram, as it is shown, to a PNG or SVG picture</source>
        <translation>Das Zeitdiagramm des aktiven Fensters, so wie es angezeigt wird, als PNG- oder SVG-Bild schreiben</translation>
    </message>
    <message>
        <source>&amp;User Guide</source>
        <translation>&amp;Handbuch</translation>
    </message>
    <message>
        <source>Read how to build, run and test circuits</source>
        <translation>Lesen, wie man Schaltungen baut, laufen lässt und testet</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Digital logic circuit simulator</source>
        <translation>Simulator für digitale Logikschaltungen</translation>
    </message>
    <message>
        <source>FILE.cir</source>
        <translation>DATEI.cir</translation>
    </message>
    <message>
        <source>Circuit files, each opened in a window of its own.</source>
        <translation>Schaltungsdateien, jede in einem eigenen Fenster geöffnet.</translation>
    </message>
    <message>
        <source>[FILE.cir...]</source>
        <translation>[DATEI.cir...]</translation>
    </message>
</context>
<context>
    <name>DialogFileChooser</name>
    <message>
        <source>Circuit files (*.cir)</source>
        <translation>Schaltungsdateien (*.cir)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Export Picture</source>
        <translation>Bild exportieren</translation>
    </message>
    <message>
        <source>PNG picture (*.png)</source>
        <translation>PNG-Bild (*.png)</translation>
    </message>
    <message>
        <source>SVG picture (*.svg)</source>
        <translation>SVG-Bild (*.svg)</translation>
    </message>
    <message>
        <source>Picture Options</source>
        <translation>Bildeinstellungen</translation>
    </message>
    <message>
        <source>Export Waveform</source>
        <translation>Signalverlauf exportieren</translation>
    </message>
    <message>
        <source>Value change dump (*.vcd)</source>
        <translation>Value Change Dump (*.vcd)</translation>
    </message>
    <message>
        <source>Run Tests</source>
        <translation>Tests ausführen</translation>
    </message>
    <message>
        <source>Test vectors (*.vec *.txt)</source>
        <translation>Testvektoren (*.vec *.txt)</translation>
    </message>
    <message>
        <source>Export Verilog</source>
        <translation>Verilog exportieren</translation>
    </message>
    <message>
        <source>Verilog files (*.v)</source>
        <translation>Verilog-Dateien (*.v)</translation>
    </message>
</context>
<context>
    <name>EditName</name>
    <message>
        <source>Wire</source>
        <translation>Verbindung</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Verschieben</translation>
    </message>
    <message>
        <source>Nudge</source>
        <translation>Verrücken</translation>
    </message>
    <message>
        <source>Set Clk Rate</source>
        <translation>Taktrate</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Beschriftung</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Delete Gate</source>
        <translation>Element löschen</translation>
    </message>
    <message>
        <source>Remove Link</source>
        <translation>Verbindung entfernen</translation>
    </message>
    <message>
        <source>Remove Top Link</source>
        <translation>Obere Verbindung entfernen</translation>
    </message>
    <message>
        <source>Remove Bottom Link</source>
        <translation>Untere Verbindung entfernen</translation>
    </message>
    <message>
        <source>Add %1</source>
        <translation>%1 hinzufügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
</context>
<context>
    <name>ElementDescriptions</name>
    <message>
        <source>each level lasts %1 steps; period %2 steps = %3 s</source>
        <translation>jeder Pegel dauert %1 Schritte; Periode %2 Schritte = %L3 s</translation>
    </message>
    <message>
        <source>%1, element %2</source>
        <translation>%1, Element %2</translation>
    </message>
    <message>
        <source>level: high (1)</source>
        <translation>Pegel: hoch (1)</translation>
    </message>
    <message>
        <source>level: low (0)</source>
        <translation>Pegel: niedrig (0)</translation>
    </message>
    <message>
        <source>rate %1: %2</source>
        <translation>Rate %1: %2</translation>
    </message>
    <message>
        <source>each level lasts %1 steps; period %2 steps</source>
        <translation>jeder Pegel dauert %1 Schritte; Periode %2 Schritte</translation>
    </message>
</context>
<context>
    <name>ElementKind</name>
    <message>
        <source>&amp;AND</source>
        <translation>&amp;AND</translation>
    </message>
    <message>
        <source>Add new AND gate</source>
        <translation>Neues AND-Gatter hinzufügen</translation>
    </message>
    <message>
        <source>&amp;OR</source>
        <translation>&amp;OR</translation>
    </message>
    <message>
        <source>Add new OR gate</source>
        <translation>Neues OR-Gatter hinzufügen</translation>
    </message>
    <message>
        <source>&amp;NOT</source>
        <translation>&amp;NOT</translation>
    </message>
    <message>
        <source>Add new NOT gate</source>
        <translation>Neues NOT-Gatter hinzufügen</translation>
    </message>
    <message>
        <source>&amp;HIGH</source>
        <translation>&amp;HIGH</translation>
    </message>
    <message>
        <source>Add new HIGH primitve</source>
        <translation>Neue HIGH-Quelle (immer 1) hinzufügen</translation>
    </message>
    <message>
        <source>&amp;LOW</source>
        <translation>LO&amp;W</translation>
    </message>
    <message>
        <source>Add new LOW primitive</source>
        <translation>Neue LOW-Quelle (immer 0) hinzufügen</translation>
    </message>
    <message>
        <source>&amp;SWITCH</source>
        <translation>&amp;SWITCH</translation>
    </message>
    <message>
        <source>Add new SWITCH</source>
        <translation>Neuen Schalter (SWITCH) hinzufügen</translation>
    </message>
    <message>
        <source>&amp;LIGHT</source>
        <translation>&amp;LIGHT</translation>
    </message>
    <message>
        <source>Add new LIGHT</source>
        <translation>Neue Lampe (LIGHT) hinzufügen</translation>
    </message>
    <message>
        <source>&amp;CLOCK</source>
        <translation>&amp;CLOCK</translation>
    </message>
    <message>
        <source>Add new CLOCK</source>
        <translation>Neuen Taktgeber (CLOCK) hinzufügen</translation>
    </message>
    <message>
        <source>&amp;XOR</source>
        <translation>&amp;XOR</translation>
    </message>
    <message>
        <source>Add new XOR gate</source>
        <translation>Neues XOR-Gatter hinzufügen</translation>
    </message>
    <message>
        <source>NAN&amp;D</source>
        <translation>NAN&amp;D</translation>
    </message>
    <message>
        <source>Add new NAND gate</source>
        <translation>Neues NAND-Gatter hinzufügen</translation>
    </message>
    <message>
        <source>NO&amp;R</source>
        <translation>NO&amp;R</translation>
    </message>
    <message>
        <source>Add new NOR gate</source>
        <translation>Neues NOR-Gatter hinzufügen</translation>
    </message>
    <message>
        <source>XNOR (&amp;E)</source>
        <translation>XNOR (&amp;E)</translation>
    </message>
    <message>
        <source>Add new XNOR gate</source>
        <translation>Neues XNOR-Gatter hinzufügen</translation>
    </message>
</context>
<context>
    <name>ElementLimit</name>
    <message>
        <source>Adding 1 element would make %2 in all; a file can number at most %3.</source>
        <translation>Mit 1 weiteren Element wären es %2 insgesamt; eine Datei kann höchstens %3 nummerieren.</translation>
    </message>
    <message>
        <source>Adding %1 elements would make %2 in all; a file can number at most %3.</source>
        <translation>Mit %1 weiteren Elementen wären es %2 insgesamt; eine Datei kann höchstens %3 nummerieren.</translation>
    </message>
    <message>
        <source>Pasting 1 element would make %2 in all; a file can number at most %3.</source>
        <translation>Das Einfügen von 1 Element ergäbe %2 insgesamt; eine Datei kann höchstens %3 nummerieren.</translation>
    </message>
    <message>
        <source>Pasting %1 elements would make %2 in all; a file can number at most %3.</source>
        <translation>Das Einfügen von %1 Elementen ergäbe %2 insgesamt; eine Datei kann höchstens %3 nummerieren.</translation>
    </message>
</context>
<context>
    <name>ElementMenu</name>
    <message>
        <source>Set Clk Rate</source>
        <translation>Taktrate einstellen</translation>
    </message>
    <message>
        <source>Remove Top Link</source>
        <translation>Obere Verbindung entfernen</translation>
    </message>
    <message>
        <source>Remove Bottom Link</source>
        <translation>Untere Verbindung entfernen</translation>
    </message>
    <message>
        <source>Remove Link</source>
        <translation>Verbindung entfernen</translation>
    </message>
    <message>
        <source>Change Switch</source>
        <translation>Schalter umlegen</translation>
    </message>
    <message>
        <source>Delete Gate</source>
        <translation>Element löschen</translation>
    </message>
    <message>
        <source>Stop Watching</source>
        <translation>Nicht mehr beobachten</translation>
    </message>
    <message>
        <source>Watch</source>
        <translation>Beobachten</translation>
    </message>
    <message>
        <source>Label...</source>
        <translation>Beschriftung...</translation>
    </message>
</context>
<context>
    <name>ExamplesDialog</name>
    <message>
        <source>Examples</source>
        <translation>Beispiele</translation>
    </message>
    <message>
        <source>No examples were found in %1.</source>
        <translation>In %1 wurden keine Beispiele gefunden.</translation>
    </message>
    <message>
        <source>Each opens as a new, untitled circuit; Save asks where to put it.</source>
        <translation>Jedes öffnet sich als neue, unbenannte Schaltung; beim Speichern wird nach dem Ort gefragt.</translation>
    </message>
</context>
<context>
    <name>LabelDialog</name>
    <message>
        <source>Label</source>
        <translation>Beschriftung</translation>
    </message>
    <message>
        <source>&amp;Label (empty for none):</source>
        <translation>&amp;Beschriftung (leer für keine):</translation>
    </message>
</context>
<context>
    <name>MainFrame</name>
    <message>
        <source>Tool bar</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <source>Parts</source>
        <translation>Bauteile</translation>
    </message>
    <message>
        <source>&quot;%1&quot; no longer exists.
It has been taken off the list of recent files.</source>
        <translation>„%1“ existiert nicht mehr.
Die Datei wurde aus der Liste der zuletzt geöffneten Dateien entfernt.</translation>
    </message>
</context>
<context>
    <name>PictureExport</name>
    <message>
        <source>Cannot write the picture &quot;%1&quot;: %2</source>
        <translation>Das Bild „%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>the circuit has no elements</source>
        <translation>die Schaltung hat keine Elemente</translation>
    </message>
    <message>
        <source>the picture could not be drawn</source>
        <translation>das Bild konnte nicht gezeichnet werden</translation>
    </message>
</context>
<context>
    <name>PictureOptionsBox</name>
    <message>
        <source>&amp;Black and white</source>
        <translation>&amp;Schwarzweiß</translation>
    </message>
    <message>
        <source>Fit to page</source>
        <translation>An Seite anpassen</translation>
    </message>
    <message>
        <source>&amp;Size:</source>
        <translation>&amp;Größe:</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>&amp;Margin:</source>
        <translation>&amp;Rand:</translation>
    </message>
    <message>
        <source>&amp;Transparent background</source>
        <translation>&amp;Durchsichtiger Hintergrund</translation>
    </message>
    <message>
        <source>Wires in black, a high level thicker than a low one</source>
        <translation>Leitungen schwarz, ein hoher Pegel dicker als ein niedriger</translation>
    </message>
</context>
<context>
    <name>Reason</name>
    <message>
        <source>not a number</source>
        <translation>keine Zahl</translation>
    </message>
    <message>
        <source>number does not fit 16 bits</source>
        <translation>die Zahl passt nicht in 16 Bit</translation>
    </message>
    <message>
        <source>cannot read the file</source>
        <translation>die Datei kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>cannot read the file: %1</source>
        <translation>die Datei kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>unknown element kind %1</source>
        <translation>unbekannte Elementart %1</translation>
    </message>
    <message>
        <source>clock rate %1 does not fit: ten times it must fit 16 bits</source>
        <translation>die Taktrate %1 passt nicht: ihr Zehnfaches muss in 16 Bit passen</translation>
    </message>
    <message>
        <source>more than 32767 elements, the most a file can number</source>
        <translation>mehr als 32767 Elemente, die höchste Zahl, die eine Datei nummerieren kann</translation>
    </message>
    <message>
        <source>a file can number at most 32767 elements; this circuit has %1</source>
        <translation>eine Datei kann höchstens 32767 Elemente nummerieren; diese Schaltung hat %1</translation>
    </message>
    <message>
        <source>the label is empty</source>
        <translation>die Beschriftung ist leer</translation>
    </message>
    <message>
        <source>the label is not valid UTF-8</source>
        <translation>die Beschriftung ist kein gültiges UTF-8</translation>
    </message>
    <message>
        <source>the label holds a control character or a line break</source>
        <translation>die Beschriftung enthält ein Steuerzeichen oder einen Zeilenumbruch</translation>
    </message>
    <message>
        <source>the label is longer than 32 characters</source>
        <translation>die Beschriftung ist länger als 32 Zeichen</translation>
    </message>
    <message>
        <source>the label starts or ends with a space</source>
        <translation>die Beschriftung beginnt oder endet mit einem Leerzeichen</translation>
    </message>
    <message>
        <source>the line is too long for a label</source>
        <translation>die Zeile ist zu lang für eine Beschriftung</translation>
    </message>
    <message>
        <source>a label line is an element number, one space and the label</source>
        <translation>eine Beschriftungszeile besteht aus einer Elementnummer, einem Leerzeichen und der Beschriftung</translation>
    </message>
    <message>
        <source>label for element %1, but the file has %2 elements</source>
        <translation>Beschriftung für Element %1, aber die Datei hat %2 Elemente</translation>
    </message>
    <message>
        <source>element %1 is labelled twice</source>
        <translation>Element %1 ist zweimal beschriftet</translation>
    </message>
    <message>
        <source>element %1 is labelled after element %2: labels go in element order</source>
        <translation>Element %1 ist nach Element %2 beschriftet: Beschriftungen stehen in der Reihenfolge der Elemente</translation>
    </message>
    <message>
        <source>an empty line among the labels</source>
        <translation>eine Leerzeile zwischen den Beschriftungen</translation>
    </message>
    <message>
        <source>larger than any circuit file can be (more than %1 MB)</source>
        <translation>größer, als eine Schaltungsdatei sein kann (mehr als %1 MB)</translation>
    </message>
    <message>
        <source>1 value where the header has 1 column</source>
        <translation>1 Wert, wo der Kopf 1 Spalte hat</translation>
    </message>
    <message>
        <source>1 value where the header has %2 columns</source>
        <translation>1 Wert, wo der Kopf %2 Spalten hat</translation>
    </message>
    <message>
        <source>%1 values where the header has 1 column</source>
        <translation>%1 Werte, wo der Kopf 1 Spalte hat</translation>
    </message>
    <message>
        <source>%1 values where the header has %2 columns</source>
        <translation>%1 Werte, wo der Kopf %2 Spalten hat</translation>
    </message>
    <message>
        <source>the | must follow the 1 value of the inputs</source>
        <translation>das | muss auf den 1 Wert der Eingänge folgen</translation>
    </message>
    <message>
        <source>the | must follow the %1 values of the inputs</source>
        <translation>das | muss auf die %1 Werte der Eingänge folgen</translation>
    </message>
    <message>
        <source>no | in the header</source>
        <translation>kein | im Kopf</translation>
    </message>
    <message>
        <source>more than one | in the header</source>
        <translation>mehr als ein | im Kopf</translation>
    </message>
    <message>
        <source>the header names no element</source>
        <translation>der Kopf nennt kein Element</translation>
    </message>
    <message>
        <source>%1 is named twice in the header</source>
        <translation>%1 wird im Kopf zweimal genannt</translation>
    </message>
    <message>
        <source>steps must be a number from 0 to %1, not %2</source>
        <translation>steps muss eine Zahl von 0 bis %1 sein, nicht %2</translation>
    </message>
    <message>
        <source>%1 is not 0, 1 or x</source>
        <translation>%1 ist nicht 0, 1 oder x</translation>
    </message>
    <message>
        <source>no header: the file has nothing but comments and blank lines</source>
        <translation>kein Kopf: die Datei enthält nur Kommentare und Leerzeilen</translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation>kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>no element is named %1</source>
        <translation>kein Element heißt %1</translation>
    </message>
    <message>
        <source>%1 names more than one element</source>
        <translation>%1 bezeichnet mehr als ein Element</translation>
    </message>
    <message>
        <source>%1 is not a SWITCH</source>
        <translation>%1 ist kein SWITCH</translation>
    </message>
    <message>
        <source>the circuit has no elements, so there is no module to write</source>
        <translation>die Schaltung hat keine Elemente, also gibt es kein Modul zu schreiben</translation>
    </message>
    <message>
        <source>cannot read a folder</source>
        <translation>ein Ordner kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>cannot read a named pipe</source>
        <translation>eine benannte Pipe kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>cannot read a device</source>
        <translation>ein Gerät kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>cannot read a socket</source>
        <translation>ein Socket kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>cannot read a special file</source>
        <translation>eine Spezialdatei kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>cannot open: %1</source>
        <translation>kann nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>cannot write: %1</source>
        <translation>kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>cannot create a file in its folder: %1</source>
        <translation>im Ordner kann keine Datei angelegt werden: %1</translation>
    </message>
    <message>
        <source>the file is read-only</source>
        <translation>die Datei ist schreibgeschützt</translation>
    </message>
    <message>
        <source>cannot sync the folder: %1</source>
        <translation>der Ordner kann nicht synchronisiert werden: %1</translation>
    </message>
    <message>
        <source>cannot replace: %1</source>
        <translation>kann nicht ersetzt werden: %1</translation>
    </message>
    <message>
        <source>the file was replaced while it was being saved; what took its place was kept</source>
        <translation>die Datei wurde während des Speicherns ersetzt; was an ihre Stelle trat, wurde behalten</translation>
    </message>
    <message>
        <source>cannot list the extended attributes: %1</source>
        <translation>die erweiterten Attribute können nicht aufgelistet werden: %1</translation>
    </message>
    <message>
        <source>cannot keep the extended attribute %1: %2</source>
        <translation>das erweiterte Attribut %1 kann nicht erhalten werden: %2</translation>
    </message>
    <message>
        <source>cannot replace a folder</source>
        <translation>ein Ordner kann nicht ersetzt werden</translation>
    </message>
    <message>
        <source>cannot replace a named pipe</source>
        <translation>eine benannte Pipe kann nicht ersetzt werden</translation>
    </message>
    <message>
        <source>cannot replace a device</source>
        <translation>ein Gerät kann nicht ersetzt werden</translation>
    </message>
    <message>
        <source>cannot replace a socket</source>
        <translation>ein Socket kann nicht ersetzt werden</translation>
    </message>
    <message>
        <source>cannot replace a special file</source>
        <translation>eine Spezialdatei kann nicht ersetzt werden</translation>
    </message>
    <message>
        <source>cannot follow the link: %1</source>
        <translation>dem Link kann nicht gefolgt werden: %1</translation>
    </message>
</context>
<context>
    <name>StatusLine</name>
    <message>
        <source>CAPS</source>
        <translation>GROSS</translation>
    </message>
    <message>
        <source>NUM</source>
        <translation>NUM</translation>
    </message>
    <message>
        <source>Steps: %1</source>
        <translation>Schritte: %1</translation>
    </message>
    <message>
        <source>Steps of the active circuit since it was opened or reset</source>
        <translation>Schritte der aktiven Schaltung seit dem Öffnen oder Zurücksetzen</translation>
    </message>
    <message>
        <source>Zoom of the active circuit</source>
        <translation>Vergrößerung der aktiven Schaltung</translation>
    </message>
    <message>
        <source>Steps: %1 (%2 a second)</source>
        <translation>Schritte: %1 (%2 pro Sekunde)</translation>
    </message>
</context>
<context>
    <name>TRateDialog</name>
    <message>
        <source>CLOCK SET</source>
        <translation>TAKT EINSTELLEN</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>Set clock rate</source>
        <translation>Taktrate einstellen</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>Langsam</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Schnell</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TVexaChild</name>
    <message>
        <source>&quot;%1&quot; was changed on disk since it was opened or saved here.
Do you want to overwrite it?</source>
        <translation>„%1“ wurde auf dem Datenträger geändert, seit es hier geöffnet oder gespeichert wurde.
Möchten Sie die Datei überschreiben?</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>Fehler!</translation>
    </message>
    <message>
        <source>The circuit is larger than a PNG picture can hold (%1 x %1 pixels), so the picture shows it at %2%. An SVG picture shows it at full size.</source>
        <translation>Die Schaltung ist größer, als ein PNG-Bild fassen kann (%1 x %1 Pixel), daher zeigt das Bild sie in %2 %. Ein SVG-Bild zeigt sie in voller Größe.</translation>
    </message>
    <message>
        <source>Circuit</source>
        <translation>Schaltung</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Druckvorschau</translation>
    </message>
    <message>
        <source>The circuit in &quot;%1&quot; has changed.
Do you want to save it?</source>
        <translation>Die Schaltung in „%1“ wurde geändert.
Möchten Sie sie speichern?</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Timing Diagram</source>
        <translation>Zeitdiagramm</translation>
    </message>
</context>
<context>
    <name>TVexaClient</name>
    <message>
        <source>Error!</source>
        <translation>Fehler!</translation>
    </message>
    <message>
        <source>Written by the Torvane developers</source>
        <translation>Geschrieben von den Torvane-Entwicklern</translation>
    </message>
    <message>
        <source>Circuit engine and files: the Torvane project</source>
        <translation>Simulationskern und Dateien: das Torvane-Projekt</translation>
    </message>
    <message>
        <source>Windows and drawing: the Torvane project</source>
        <translation>Fenster und Zeichnen: das Torvane-Projekt</translation>
    </message>
    <message>
        <source>Version 0.9999847326</source>
        <translation>Version 0,9999847326</translation>
    </message>
    <message>
        <source>(inaccuracy due to Pentium compilation)</source>
        <translation>(Ungenauigkeit wegen Übersetzung auf dem Pentium)</translation>
    </message>
    <message>
        <source>About Digital Circuit Simulator</source>
        <translation>Über den Digitalschaltungs-Simulator</translation>
    </message>
    <message>
        <source>Circuit Paused</source>
        <translation>Schaltung angehalten</translation>
    </message>
    <message>
        <source>Circuit is Running</source>
        <translation>Schaltung läuft</translation>
    </message>
    <message>
        <source>Circuit was stepped</source>
        <translation>Schaltung einen Schritt weitergeschaltet</translation>
    </message>
    <message>
        <source>Circuit runs at maximum speed</source>
        <translation>Schaltung läuft mit Höchstgeschwindigkeit</translation>
    </message>
    <message>
        <source>Circuit runs at %1 steps a second</source>
        <translation>Schaltung läuft mit %1 Schritten pro Sekunde</translation>
    </message>
    <message>
        <source>Circuit was Reset</source>
        <translation>Schaltung wurde zurückgesetzt</translation>
    </message>
    <message>
        <source>Circuit settled after %1 steps</source>
        <translation>Schaltung nach %1 Schritten eingeschwungen</translation>
    </message>
    <message>
        <source>Circuit does not settle: still changing after %1 steps</source>
        <translation>Schaltung schwingt nicht ein: nach %1 Schritten ändert sie sich noch</translation>
    </message>
    <message>
        <source>Truth Table</source>
        <translation>Wahrheitstabelle</translation>
    </message>
    <message>
        <source>The circuit has %1 switches; a truth table here takes at most %2. torvane-sim --truth-table prints one of up to %3.</source>
        <translation>Die Schaltung hat %1 Schalter; eine Wahrheitstabelle hier erlaubt höchstens %2. torvane-sim --truth-table gibt eine mit bis zu %3 aus.</translation>
    </message>
    <message>
        <source>Torvane was not closed normally. Recover %1 circuits?</source>
        <translation>Torvane wurde nicht ordnungsgemäß beendet. %1 Schaltungen wiederherstellen?</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>User Guide</source>
        <translation>Benutzerhandbuch</translation>
    </message>
    <message>
        <source>The user guide is not installed: its pages were found neither beside the program nor where it was built.</source>
        <translation>Das Benutzerhandbuch ist nicht installiert: Seine Seiten wurden weder neben dem Programm noch dort gefunden, wo es gebaut wurde.</translation>
    </message>
</context>
<context>
    <name>TestRunDialog</name>
    <message>
        <source>Running %1...</source>
        <translation>%1 läuft...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Tests - %1</source>
        <translation>Tests - %1</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Zeile</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Expected</source>
        <translation>Erwartet</translation>
    </message>
    <message>
        <source>Actual</source>
        <translation>Tatsächlich</translation>
    </message>
    <message>
        <source>pass</source>
        <translation>bestanden</translation>
    </message>
    <message>
        <source>fail</source>
        <translation>fehlgeschlagen</translation>
    </message>
    <message>
        <source>fail: does not settle</source>
        <translation>fehlgeschlagen: schwingt nicht ein</translation>
    </message>
    <message>
        <source>%1 passed, %2 failed%3</source>
        <translation>%1 bestanden, %2 fehlgeschlagen%3</translation>
    </message>
    <message>
        <source> (cancelled)</source>
        <translation> (abgebrochen)</translation>
    </message>
</context>
<context>
    <name>TimingDiagram</name>
    <message>
        <source>Cursor: step %1   Second cursor: step %2   Distance: %3 steps</source>
        <translation>Cursor: Schritt %1   Zweiter Cursor: Schritt %2   Abstand: %3 Schritte</translation>
    </message>
    <message>
        <source>Cursor: step %1 (Shift+click sets a second cursor)</source>
        <translation>Cursor: Schritt %1 (Umschalt+Klick setzt einen zweiten Cursor)</translation>
    </message>
    <message>
        <source>Click the traces to set a cursor. Ctrl+wheel or +/- zooms in time.</source>
        <translation>Ein Klick in die Verläufe setzt einen Cursor. Strg+Mausrad oder +/- zoomt in der Zeit.</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Schritt</translation>
    </message>
    <message>
        <source>%1 more switches, clocks and lights are not watched (element menu: Watch)</source>
        <translation>%1 weitere Schalter, Takte und Lampen werden nicht beobachtet (Elementmenü: Beobachten)</translation>
    </message>
    <message>
        <source>Stop Watching</source>
        <translation>Nicht mehr beobachten</translation>
    </message>
</context>
<context>
    <name>TimingDock</name>
    <message>
        <source>Timing Diagram</source>
        <translation>Zeitdiagramm</translation>
    </message>
    <message>
        <source>Timing Diagram - %1</source>
        <translation>Zeitdiagramm - %1</translation>
    </message>
</context>
<context>
    <name>TruthTableDialog</name>
    <message>
        <source>Settling every row...</source>
        <translation>Jede Zeile schwingt ein...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Copy as &amp;Text</source>
        <translation>Als &amp;Text kopieren</translation>
    </message>
    <message>
        <source>Copy as &amp;CSV</source>
        <translation>Als &amp;CSV kopieren</translation>
    </message>
    <message>
        <source>Truth Table - %1</source>
        <translation>Wahrheitstabelle - %1</translation>
    </message>
    <message>
        <source>Cancelled.</source>
        <translation>Abgebrochen.</translation>
    </message>
    <message>
        <source>%1 rows; ~ marks an output that does not settle (it keeps changing).</source>
        <translation>%1 Zeilen; ~ markiert einen Ausgang, der nicht einschwingt (er ändert sich immer weiter).</translation>
    </message>
</context>
<context>
    <name>TruthTableModel</name>
    <message>
        <source>Does not settle: it keeps changing</source>
        <translation>Schwingt nicht ein: ändert sich immer weiter</translation>
    </message>
    <message>
        <source>Input (SWITCH)</source>
        <translation>Eingang (SWITCH)</translation>
    </message>
    <message>
        <source>Output (LIGHT)</source>
        <translation>Ausgang (LIGHT)</translation>
    </message>
</context>
<context>
    <name>UserGuide</name>
    <message>
        <source>Torvane User Guide</source>
        <translation>Torvane-Benutzerhandbuch</translation>
    </message>
    <message>
        <source>Navigation</source>
        <translation>Navigation</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vorwärts</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
</context>
</TS>
