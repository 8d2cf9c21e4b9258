<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en_US">
<context>
    <name>QObject</name>
    <message>
        <source>LumoraMsgTitle</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>MsgProfileError</source>
        <translation>Échec de la lecture du profil.</translation>
    </message>
</context>
<context>
    <name>LumoraMainWindow</name>
    <message>
        <source>MainMsgUserListReadErrorMessage</source>
        <translation>Le format du fichier est corrompu.</translation>
    </message>
    <message>
        <source>MsgUnknownError</source>
        <translation>Une erreur inconnue s&apos;est produite.
Veuillez quitter l&apos;application.</translation>
    </message>
    <message>
        <source>The projector list was deleted because loading the layout list failed.</source>
        <translation>La liste des projecteurs a été supprimée, car le chargement de la liste de disposition a échoué.</translation>
    </message>
    <message>
        <source>Up to 2000 settings can be entered.</source>
        <translation>Vous pouvez saisir jusqu&apos;à 2000 réglages.</translation>
    </message>
    <message>
        <source>The layout list has been imported.</source>
        <translation>La liste de disposition a été importée.</translation>
    </message>
    <message>
        <source>The layout list has been exported.</source>
        <translation>La liste de disposition a été exportée.</translation>
    </message>
    <message>
        <source>Failed to save the file.</source>
        <translation>Échec de l&apos;enregistrement du fichier.</translation>
    </message>
</context>
<context>
    <name>About</name>
    <message>
        <source>About Lumora</source>
        <translation>À propos de Lumora</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>Application</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Revision...</source>
        <translation>Révisions...</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>À propos de %1</translation>
    </message>
</context>
<context>
    <name>DialogInputPJData</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>Cannot change the projector name and IP address at the same time.
Change the IP address.
Proceed?</source>
        <translation>Impossible de modifier en même temps le nom et l&apos;adresse IP du projecteur.
L&apos;adresse IP sera modifiée.
Continuer ?</translation>
    </message>
</context>
<context>
    <name>DialogPowerOnWait</name>
    <message>
        <source>Please wait until all projectors are powered on.</source>
        <translation>Veuillez patienter jusqu&apos;à la mise sous tension de tous les projecteurs.</translation>
    </message>
    <message>
        <source>Force Stop</source>
        <translation>Forcer l&apos;arrêt</translation>
    </message>
</context>
<context>
    <name>DialogProjectorPowerOn</name>
    <message>
        <source>Power on multiple projectors.
Set the delay time.</source>
        <translation>Mise sous tension de plusieurs projecteurs.
Réglez le délai.</translation>
    </message>
    <message>
        <source>(s)</source>
        <translation>(s)</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>AdjustmentPlusMinusWidget</name>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
</context>
<context>
    <name>DialogMessageWindow</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Oui</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Non</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
</TS>
