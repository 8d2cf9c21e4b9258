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
        <source>The previous file was kept as %1.</source>
        <translation>Le fichier précédent a été conservé sous %1.</translation>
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
<context>
    <name>ProjectorSelectAreaWidget</name>
    <message>
        <source>Projector List</source>
        <translation>Liste des projecteurs</translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>Modifier...</translation>
    </message>
    <message>
        <source>No projector is added.</source>
        <translation>Aucun projecteur n&apos;est ajouté.</translation>
    </message>
    <message>
        <source>Layout Image</source>
        <translation>Image de la disposition</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Sélection</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nom :</translation>
    </message>
    <message>
        <source>Input:</source>
        <translation>Entrée :</translation>
    </message>
    <message>
        <source>IP:</source>
        <translation>IP :</translation>
    </message>
    <message>
        <source>Power On</source>
        <translation>Allumer</translation>
    </message>
    <message>
        <source>Power Off</source>
        <translation>Éteindre</translation>
    </message>
    <message>
        <source>Identification</source>
        <translation>Identification</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>Enregistrer...</translation>
    </message>
    <message>
        <source>Load...</source>
        <translation>Charger...</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>À propos...</translation>
    </message>
    <message>
        <source>Add Projector...</source>
        <translation>Ajouter un projecteur...</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Connexion en cours</translation>
    </message>
    <message>
        <source>Communication error</source>
        <translation>Erreur réseau</translation>
    </message>
    <message>
        <source>Unsupported Operation</source>
        <translation>Opération non prise en charge</translation>
    </message>
    <message>
        <source>Stand by</source>
        <translation>Veille</translation>
    </message>
    <message>
        <source>Turn off the power of the following projectors.
Is it OK?</source>
        <translation>Voulez-vous vraiment éteindre les projecteurs suivants ?</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
</context>
<context>
    <name>AddressInput</name>
    <message>
        <source>Address Input</source>
        <translation>Saisie d&apos;adresse</translation>
    </message>
    <message>
        <source>Specify IP address to search</source>
        <translation>Indiquer l&apos;adresse IP à rechercher</translation>
    </message>
    <message>
        <source>Search Specifying range</source>
        <translation>Rechercher dans une plage</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Start Address:</source>
        <translation>Adresse de début :</translation>
    </message>
    <message>
        <source>End Address:</source>
        <translation>Adresse de fin :</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>An invalid address is being used.</source>
        <translation>Une adresse non valide est utilisée.</translation>
    </message>
</context>
<context>
    <name>PJSearchDlg</name>
    <message>
        <source>Add Projector</source>
        <translation>Ajouter un projecteur</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manuel</translation>
    </message>
    <message>
        <source>Projector List</source>
        <translation>Liste des projecteurs</translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>&amp;Actualiser</translation>
    </message>
    <message>
        <source>&amp;Search Target...</source>
        <translation>&amp;Cible de recherche...</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>Enter new projector settings.</source>
        <translation>Saisissez les paramètres du nouveau projecteur.</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>Adresse IP</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Projector</source>
        <translation>Projecteur</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Auto (%1)</source>
        <translation>Auto (%1)</translation>
    </message>
    <message>
        <source>Manual (%1)</source>
        <translation>Manuel (%1)</translation>
    </message>
    <message>
        <source>Search Failed</source>
        <translation>Échec</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Connecté</translation>
    </message>
    <message>
        <source>Lumora</source>
        <translation>Lumora</translation>
    </message>
    <message>
        <source>Add the following projectors:</source>
        <translation>Ajouter les projecteurs suivants :</translation>
    </message>
    <message>
        <source>Cancel adding projectors and discard the entered information.
Is it OK?</source>
        <translation>Annuler l&apos;ajout des projecteurs et abandonner les informations saisies.
Continuer ?</translation>
    </message>
</context>
</TS>
